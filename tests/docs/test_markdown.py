"""Every markdown file of the tree as a reader's browser shows it: rendered by
Debian's cmark-gfm with the table extension (GitHub's flavour), each line
that was meant as a table row must land in a table, and each relative link
or image must reach a file of the tree (and a heading there, for an anchor).

A row cut off from its table by a paragraph or a blank line renders as plain
text with its bars showing; a link to a file that was renamed or merged away
leads nowhere. Neither shows in the source.

  python3 tests/docs/test_markdown.py            every tracked *.md
  python3 tests/docs/test_markdown.py FILE...    only these, one line a fault
"""

import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path
from urllib.parse import unquote, urlsplit

ROOT = Path(__file__).resolve().parents[2]
NS = "{http://commonmark.org/xml/1.0}"
ROW = re.compile(r"^\s*(?:[-*+]\s+|\d+[.)]\s+|>\s*)*\|.*\|\s*$")
HTML_LINK = re.compile(r"""<(?:a|img)\b[^>]*?\b(?:href|src)\s*=\s*["']([^"']*)["']""", re.I)


def render(path):
    """The document's tree as cmark-gfm parses it, with source lines."""
    out = subprocess.run(["cmark-gfm", "-e", "table", "-t", "xml", "--sourcepos", str(path)],
                         capture_output=True, text=True, check=True).stdout
    return ET.fromstring(out)


def lines_of(node):
    start, end = node.get("sourcepos").split("-")
    return range(int(start.split(":")[0]), int(end.split(":")[0]) + 1)


def plain_text(node):
    return "".join(n.text or "" for n in node.iter() if n.tag in (NS + "text", NS + "code"))


def slug(heading):
    """GitHub's anchor for a heading: lower case, punctuation dropped, spaces to hyphens."""
    return re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")


def anchors(tree):
    found, seen = set(), {}
    for heading in tree.iter(NS + "heading"):
        base = slug(plain_text(heading))
        count = seen.get(base, 0)
        seen[base] = count + 1
        found.add(base if count == 0 else "%s-%d" % (base, count))
    return found


def destinations(tree):
    """(line, destination) of every link and image, HTML ones included."""
    for node in tree.iter():
        if node.tag in (NS + "link", NS + "image"):
            yield lines_of(node)[0], node.get("destination")
        elif node.tag in (NS + "html_inline", NS + "html_block"):
            for target in HTML_LINK.findall(node.text or ""):
                yield lines_of(node)[0], target


class Tree:
    """The files a link may reach: those of the tree (tracked ones, in a clone)."""

    def __init__(self, root):
        self.root = root.resolve()
        listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z"],
                                capture_output=True, text=True)
        self.files = None
        if listed.returncode == 0:
            self.files = {self.root / name for name in listed.stdout.split("\0") if name}
            self.folders = {parent for f in self.files for parent in f.parents}

    def has(self, path):
        path = Path(path).resolve()
        if self.files is None:
            return path.exists()
        return path in self.files or path in self.folders

    def markdown(self):
        if self.files is None:
            return sorted(p for p in self.root.rglob("*.md")
                          if not p.relative_to(self.root).parts[0].startswith(("build", ".")))
        return sorted(f for f in self.files if f.suffix == ".md" and f.exists())


def faults(path, tree, cache=None):
    """One line for each fault of one markdown file."""
    cache = {} if cache is None else cache
    path = Path(path).resolve()

    def parsed(p):
        if p not in cache:
            cache[p] = render(p)
        return cache[p]

    doc = parsed(path)
    source = path.read_text(encoding="utf-8").splitlines()
    name = path.relative_to(tree.root) if path.is_relative_to(tree.root) else path
    found = []
    for paragraph in doc.iter(NS + "paragraph"):
        for number in lines_of(paragraph):
            if number <= len(source) and ROW.match(source[number - 1]):
                found.append("%s:%d: a table row shown as text (no table above it, or a "
                             "paragraph or blank line cuts it off)" % (name, number))
    for number, target in destinations(doc):
        parts = urlsplit(target)
        if parts.scheme or parts.netloc or target.startswith("//"):
            continue
        goal = path if not parts.path else (path.parent / unquote(parts.path))
        if parts.path and not tree.has(goal):
            found.append("%s:%d: a link to %s, which is not in the tree" % (name, number, target))
            continue
        if parts.fragment and goal.suffix == ".md" and goal.is_file():
            if unquote(parts.fragment).lower() not in anchors(parsed(goal.resolve())):
                found.append("%s:%d: a link to %s, whose heading is not there"
                             % (name, number, target))
    return found


class Fixtures(unittest.TestCase):
    """The checker on small files that hold each fault, and one that holds none."""

    def check(self, files):
        with tempfile.TemporaryDirectory(prefix="vorn-md-") as tmp:
            root = Path(tmp)
            for rel, text in files.items():
                (root / rel).parent.mkdir(parents=True, exist_ok=True)
                (root / rel).write_text(text)
            tree = Tree(root)  # no git here: files on disk count
            return [line for rel in files if rel.endswith(".md")
                    for line in faults(root / rel, tree)]

    def test_faults_are_found_on_their_lines(self):
        cases = [
            ("a row after a paragraph that cuts the table",
             "| k | v |\n|---|---|\n| a | b |\n\nSome words.\n| c | d |\n", ["x.md:6: a table"]),
            ("a row after a blank line",
             "| k | v |\n|---|---|\n| a | b |\n\n| c | d |\n", ["x.md:5: a table"]),
            ("a table without its delimiter row", "| k | v |\n| a | b |\n",
             ["x.md:1: a table", "x.md:2: a table"]),
            ("a row in a list item", "- item\n  | a | b |\n", ["x.md:2: a table"]),
            ("a missing file", "See [it](docs/gone.md).\n", ["x.md:1: a link to docs/gone.md"]),
            ("a missing picture", "![shot](shot.png)\n", ["x.md:1: a link to shot.png"]),
            ("an HTML picture", '<img src="gone.png">\n', ["x.md:1: a link to gone.png"]),
            ("a missing heading", "# Top\n\n[up](#bottom)\n", ["x.md:3: a link to #bottom"]),
            ("a missing heading elsewhere", "[o](other.md#nowhere)\n",
             ["x.md:1: a link to other.md#nowhere"]),
        ]
        for what, text, expected in cases:
            with self.subTest(what):
                found = self.check({"x.md": text, "other.md": "# Other\n"})
                self.assertEqual([f[:len(e)] for f, e in zip(found, expected)], expected, found)
                self.assertEqual(len(found), len(expected), found)

    def test_a_sound_file_passes(self):
        text = ("# Top\n\n## The front end: title, courses\n\n| k | v |\n|---|---|\n| a | b |\n\n"
                "    | code, not a row |\n\n```\n| fenced |\n```\n\n"
                "[here](#the-front-end-title-courses) [doc](docs/a.md#a-b) [web](https://x.org/y)"
                " [mail](mailto:a@b.c) [folder](docs/) ![shot](docs/s.png)\n")
        found = self.check({"x.md": text, "docs/a.md": "# A b\n", "docs/s.png": ""})
        self.assertEqual(found, [])


class Markdown(unittest.TestCase):
    """Every markdown file of the tree."""

    def test_every_table_row_renders_in_a_table_and_every_link_leads_somewhere(self):
        tree = Tree(ROOT)
        files = tree.markdown()
        self.assertIn(ROOT / "README.md", files)
        cache = {}
        found = [line for path in files for line in faults(path, tree, cache)]
        self.assertEqual(found, [], "\n" + "\n".join(found))


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        tree = Tree(ROOT)
        found = [line for arg in sys.argv[1:] for line in faults(arg, tree)]
        print("\n".join(found) if found else "no faults")
        sys.exit(1 if found else 0)
    unittest.main()
