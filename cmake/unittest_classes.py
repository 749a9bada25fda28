"""Prints the test classes of a Python unittest file, one a line: those that
unittest itself would run something of, as its own loader finds them. CMake
makes one ctest entry of each, so that the classes of one file run side by
side; together they are the whole file.

usage: unittest_classes.py FILE.py
"""

import sys
import types
import unittest
from pathlib import Path


def classes(path):
    sys.path.insert(0, str(path.parent))
    # Run as unittest's loader would see it imported, under its own name.
    module = types.ModuleType(path.stem)
    module.__file__ = str(path)
    sys.modules[path.stem] = module
    exec(compile(path.read_text(), str(path), "exec"), module.__dict__)
    found = []

    def walk(suite):
        for test in suite:
            if isinstance(test, unittest.TestSuite):
                walk(test)
            elif type(test).__name__ not in found:
                found.append(type(test).__name__)

    walk(unittest.defaultTestLoader.loadTestsFromModule(module))
    return found


def main(argv):
    if len(argv) != 2:
        print("usage: unittest_classes.py FILE.py", file=sys.stderr)
        return 2
    names = classes(Path(argv[1]).resolve())
    if not names:
        print("unittest_classes.py: %s: no test class" % argv[1], file=sys.stderr)
        return 1
    print("\n".join(names))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
