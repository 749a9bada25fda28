/*
 * Canyon Run courses (.map files) opened and saved in Tiled, the map format "canyon-run".
 *
 * Opening a .map gives a map of one tile layer, "course", drawn with the sheet the file names:
 * looked for beside the map, then in the game's content folders. Saving writes the bytes that
 * `canyon-run-maptool import-tmx` writes for the same map, and refuses, with a message that
 * says what to change, whatever a course cannot hold. After a save the course checker
 * (`canyon-run-maptool check`) plays the course and its verdict goes to Tiled's console.
 *
 * Install: copy or link this file into ~/.config/tiled/extensions/ and restart Tiled.
 */

// The map file as src/files/MapFile.h lays it out: "VMAP", width and height in one byte each,
// the sheet's file name NUL-padded to 15 bytes, then one byte per cell, row 0 (the top) first.
// A cell is a tile's index in a sheet of 10 x 10 tiles of 32 x 32 pixels with a one-pixel line
// around and between them (Tiled's margin 1, spacing 1).
var MAP = {
    lead: "VMAP",
    headerBytes: 21,
    sheetNameBytes: 15,
    maxSide: 255,
    cellPixels: 32,
    sheetColumns: 10,
    sheetRows: 10,
    sheetMargin: 1,
    sheetSpacing: 1,
};
MAP.maxBytes = MAP.headerBytes + MAP.maxSide * MAP.maxSide;
MAP.sheetPixels = MAP.sheetColumns * (MAP.cellPixels + MAP.sheetSpacing) + MAP.sheetMargin;

var CHECKER = "canyon-run-maptool";
// Where a Debian install puts it, for a Tiled started from a menu whose PATH lacks /usr/games.
var CHECKER_FOLDERS = ["/usr/games", "/usr/local/games"];
// This script's folder, read while it loads: Tiled sets __filename for each script it loads.
var SCRIPT_FOLDER = folderOf(FileInfo.canonicalPath(__filename));
var CONTENT_FOLDERS = ["/usr/share/games/canyon-run", "/usr/local/share/games/canyon-run"];

// ---- talking to the modder

// Tiled's console is part of its window; on the command line (--export-map) there is none, so
// the same lines go to the standard error as well, where console.log writes.
function say(kind, text) {
    tiled[kind](text);
    if (!tiled.mapEditor) console[kind === "log" ? "log" : "warn"](text);
}

// A line about the course at `path`, headed as every line of ours is.
function sayAbout(kind, path, text) {
    say(kind, "Canyon Run: " + fileNameOf(path) + ": " + text);
}

// A fault of the map the modder can mend; the text is what Tiled shows.
function Refusal(text) {
    this.message = text;
}

function refuse(text) {
    throw new Refusal(text);
}

// ---- paths

function folderOf(path) {
    return FileInfo.path(path);
}

function fileNameOf(path) {
    return FileInfo.fileName(path);
}

function stemOf(name) {
    return FileInfo.completeBaseName(name) || name;
}

function environment(name) {
    return new Process().getEnv(name) || "";
}

// ---- the map file

function plural(count, one, many) {
    return count + " " + (count === 1 ? one : many);
}

function isNameByte(b) {
    return b > 0x20 && b < 0x7f;
}

function isTextByte(b) {
    return (b >= 0x20 && b < 0x7f) || b === 9 || b === 10 || b === 13;
}

function readBytes(fileName) {
    var file = new BinaryFile(fileName, BinaryFile.ReadOnly);
    try {
        if (file.size > MAP.maxBytes) {
            throw new Error("not a map file: " + file.size + " bytes; a map has at most " + MAP.maxBytes);
        }
        return new Uint8Array(file.readAll());
    } finally {
        file.close();
    }
}

// The course in `bytes`, taken as canyon-run-maptool takes a map file: a whole map file only,
// exactly the header and its cells, or refused with what is wrong with it.
function decodeMap(bytes, warnings) {
    if (bytes.length === 0) throw new Error("is empty, not a map file");
    if (bytes.length < MAP.headerBytes) {
        throw new Error("not a map file: " + plural(bytes.length, "byte", "bytes") +
                        "; a map's header alone has " + MAP.headerBytes);
    }
    var width = bytes[4];
    var height = bytes[5];
    var count = width * height;
    var whole = MAP.headerBytes + count;
    if (bytes.length !== whole && bytes.every(isTextByte)) {
        throw new Error("a text file, not a map file");
    }
    if (bytes.length !== whole) {
        throw new Error("not a map file: " + plural(bytes.length, "byte", "bytes") + "; a " + width +
                        " x " + height + " map has " + whole);
    }
    var name = bytes.subarray(MAP.headerBytes - MAP.sheetNameBytes, MAP.headerBytes);
    var end = name.indexOf(0);
    if (end < 0) end = name.length;
    if (end === 0) throw new Error("not a map file: it names no tile sheet");
    if (!name.subarray(end).every(function (b) { return b === 0; })) {
        throw new Error("not a map file: bytes follow the end of its tile sheet name");
    }
    if (!name.subarray(0, end).every(isNameByte)) {
        throw new Error("not a map file: its tile sheet name holds spaces or unprintable bytes");
    }
    if (count === 0) {
        throw new Error("the map is " + width + " x " + height +
                        " cells, and Tiled cannot open a map without any");
    }
    var cells = new Uint8Array(count);
    cells.set(bytes.subarray(MAP.headerBytes, whole));
    return {
        width: width,
        height: height,
        // Array.from: Tiled 1.8's engine reads a typed array given to apply() as zeros.
        sheet: String.fromCharCode.apply(null, Array.from(name.subarray(0, end))),
        cells: cells,
    };
}

function encodeMap(course) {
    var bytes = new Uint8Array(MAP.headerBytes + course.cells.length);
    for (var i = 0; i < MAP.lead.length; ++i) bytes[i] = MAP.lead.charCodeAt(i);
    bytes[4] = course.width;
    bytes[5] = course.height;
    for (var j = 0; j < course.sheet.length; ++j) {
        bytes[MAP.headerBytes - MAP.sheetNameBytes + j] = course.sheet.charCodeAt(j);
    }
    bytes.set(course.cells, MAP.headerBytes);
    return bytes;
}

// ---- opening a map file

// The sheet beside the map first, as the game looks for it, then the game's content folders:
// $CANYON_RUN_DATA, the one this script was installed into (share/games/canyon-run/tiled/,
// seen through the link in the extensions folder), the usual ones.
function findSheet(sheet, mapFolder) {
    // Absolute: the map Tiled reads names the sheet from a temporary folder.
    var folders = [FileInfo.canonicalPath(mapFolder)];
    if (environment("CANYON_RUN_DATA")) folders.push(environment("CANYON_RUN_DATA"));
    folders.push(folderOf(SCRIPT_FOLDER));
    folders = folders.concat(CONTENT_FOLDERS);
    for (var i = 0; i < folders.length; ++i) {
        var path = folders[i] + "/" + sheet;
        if (File.exists(path)) return {path: path, found: true, looked: folders};
    }
    return {path: folders[0] + "/" + sheet, found: false, looked: folders};
}

function escapeXml(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;");
}

// The course as a Tiled map with the sheet embedded as a tileset: a script cannot give a new
// tileset the sheet's margin and spacing, Tiled's own TMX reader can.
function tmxText(course, sheetPath) {
    var rows = [];
    for (var y = 0; y < course.height; ++y) {
        var gids = [];
        for (var x = 0; x < course.width; ++x) gids.push(course.cells[y * course.width + x] + 1);
        rows.push(gids.join(","));
    }
    var size = ' width="' + course.width + '" height="' + course.height + '"';
    var side = ' width="' + MAP.sheetPixels + '" height="' + MAP.sheetPixels + '"';
    var tile = ' tilewidth="' + MAP.cellPixels + '" tileheight="' + MAP.cellPixels + '"';
    return '<?xml version="1.0" encoding="UTF-8"?>\n' +
        '<map version="1.8" orientation="orthogonal" renderorder="right-down"' + size + tile +
        ' infinite="0" nextlayerid="2" nextobjectid="1">\n' +
        ' <tileset firstgid="1" name="' + escapeXml(stemOf(course.sheet)) + '"' + tile +
        ' spacing="' + MAP.sheetSpacing + '" margin="' + MAP.sheetMargin + '" tilecount="' +
        MAP.sheetColumns * MAP.sheetRows + '" columns="' + MAP.sheetColumns + '">\n' +
        '  <image source="' + escapeXml(sheetPath) + '"' + side + '/>\n' +
        ' </tileset>\n' +
        ' <layer id="1" name="course"' + size + '>\n' +
        '  <data encoding="csv">\n' + rows.join(",\n") + '\n</data>\n' +
        ' </layer>\n' +
        '</map>\n';
}

function temporaryPath() {
    var folder = environment("TMPDIR") || "/tmp";
    var tag = Date.now().toString(36) + "-" + Math.floor(Math.random() * 1e9).toString(36);
    return folder + "/canyon-run-" + tag + ".tmx";
}

function readCourse(fileName) {
    var warnings = [];
    var course;
    try {
        course = decodeMap(readBytes(fileName), warnings);
    } catch (error) {
        throw new Error(fileName + ": " + error.message);
    }
    var sheet = findSheet(course.sheet, folderOf(fileName));
    if (!sheet.found) {
        warnings.push("its tile sheet '" + course.sheet + "' is in none of " +
                      sheet.looked.join(", ") + ", so the tiles show as missing; put the " +
                      "sheet beside the map, where the game looks first");
    }
    var tmx = temporaryPath();
    var text = new TextFile(tmx, TextFile.WriteOnly);
    text.write(tmxText(course, sheet.path));
    text.commit();
    var map;
    try {
        map = tiled.mapFormat("tmx").read(tmx);
    } finally {
        File.remove(tmx);
    }
    warnings.forEach(function (warning) { sayAbout("warn", fileName, warning); });
    return map;
}

// ---- saving a map file

function tileLayersOf(layers, found) {
    layers.forEach(function (layer) {
        if (layer.isTileLayer) found.push(layer);
        if (layer.isGroupLayer) tileLayersOf(layer.layers, found);
    });
    return found;
}

function checkMapShape(map) {
    if (map.orientation !== TileMap.Orthogonal) {
        refuse("a course is an orthogonal map; make this one orthogonal (Map > Map Properties)");
    }
    if (map.infinite) {
        refuse("a course has a fixed size; this map is infinite (untick Infinite in " +
               "Map > Map Properties)");
    }
    if (map.tileWidth !== MAP.cellPixels || map.tileHeight !== MAP.cellPixels) {
        refuse("a course's tiles are 32 x 32 pixels; this map's are " + map.tileWidth + " x " +
               map.tileHeight);
    }
    if (map.width > MAP.maxSide || map.height > MAP.maxSide) {
        refuse("a Canyon Run course is at most 255 x 255 cells; this map is " + map.width +
               " x " + map.height);
    }
}

function courseLayerOf(map, warnings) {
    var tileLayers = tileLayersOf(map.layers, []);
    if (tileLayers.length !== 1) {
        refuse("a course has one tile layer; this map has " + (tileLayers.length || "none"));
    }
    var others = [];
    map.layers.forEach(function (layer) {
        if (!layer.isTileLayer && !layer.isGroupLayer) others.push("'" + layer.name + "'");
    });
    if (others.length > 0) {
        warnings.push("a course holds its tile layer alone: " + others.join(", ") +
                      " not saved");
    }
    var layer = tileLayers[0];
    if (layer.width !== map.width || layer.height !== map.height) {
        refuse("the tile layer is " + layer.width + " x " + layer.height +
               " cells but the map is " + map.width + " x " + map.height);
    }
    return layer;
}

// Tiled's count of whole tiles across `pixels` of image.
function tilesAcross(pixels, tileset) {
    return Math.floor((pixels - tileset.margin + tileset.tileSpacing) /
                      (tileset.tileWidth + tileset.tileSpacing));
}

var ONE_SHEET = "tiles must come from one 10 x 10 sheet of 32-pixel tiles";

// The tileset the course is cut from: the one its cells use, or for a layer of empty cells the
// map's first, as import-tmx takes it.
function sheetTilesetOf(map) {
    var used = map.usedTilesets();
    if (used.length > 1) {
        refuse(ONE_SHEET + "; the tile layer uses " +
               used.map(function (t) { return "'" + t.name + "'"; }).join(" and "));
    }
    var tileset = used.length === 1 ? used[0] : map.tilesets[0];
    if (!tileset) {
        refuse("the map has no tileset to name the tile sheet; add the course's sheet " +
               "(Map > New Tileset)");
    }
    return tileset;
}

function checkSheet(tileset, warnings) {
    var what = "the tileset '" + tileset.name + "'";
    if (tileset.collection || !tileset.image) {
        refuse(ONE_SHEET + "; " + what + " is a collection of images");
    }
    var columns = tilesAcross(tileset.imageWidth, tileset);
    var rows = tilesAcross(tileset.imageHeight, tileset);
    if (tileset.tileWidth !== MAP.cellPixels || tileset.tileHeight !== MAP.cellPixels ||
        columns !== MAP.sheetColumns || rows !== MAP.sheetRows) {
        refuse(ONE_SHEET + "; " + what + " is " + columns + " x " + rows + " tiles of " +
               tileset.tileWidth + " x " + tileset.tileHeight + " pixels");
    }
    if (tileset.margin !== MAP.sheetMargin || tileset.tileSpacing !== MAP.sheetSpacing) {
        warnings.push(what + " has margin " + tileset.margin + " and spacing " +
                      tileset.tileSpacing + "; the game cuts its sheet with margin 1 and " +
                      "spacing 1 (one-pixel lines), so the tiles will look shifted");
    }
    var sheet = fileNameOf(tileset.image);
    if (sheet.length > MAP.sheetNameBytes) {
        refuse("the sheet's name '" + sheet + "' is longer than 15 characters, the most a map " +
               "stores; save the sheet under a shorter name and point the tileset's image at it");
    }
    for (var i = 0; i < sheet.length; ++i) {
        if (!isNameByte(sheet.charCodeAt(i))) {
            refuse("the sheet's name '" + sheet + "' has a space or a character other than " +
                   "plain ASCII; save the sheet under another name and point the tileset's " +
                   "image at it");
        }
    }
    return sheet;
}

// The layer's cells as import-tmx makes them: a tile's index in the sheet, 0 for an empty
// cell, flips and rotations dropped (a map cell cannot hold them).
function cellsOf(layer, warnings) {
    var cells = new Uint8Array(layer.width * layer.height);
    var flipped = 0;
    for (var y = 0; y < layer.height; ++y) {
        for (var x = 0; x < layer.width; ++x) {
            var cell = layer.cellAt(x, y);
            if (cell.empty) continue;
            if (cell.flippedHorizontally || cell.flippedVertically ||
                cell.flippedAntiDiagonally || cell.rotatedHexagonal120) {
                ++flipped;
            }
            if (cell.tileId > 255) {
                refuse("cell (" + x + ", " + y + ") uses tile " + cell.tileId +
                       "; a map cell holds tiles 0 to 255");
            }
            cells[y * layer.width + x] = cell.tileId;
        }
    }
    if (flipped > 0) {
        warnings.push(plural(flipped, "cell is", "cells are") + " flipped or rotated; a map " +
                      "cell cannot store that, so they are saved unflipped");
    }
    return cells;
}

function courseOf(map, warnings) {
    checkMapShape(map);
    var layer = courseLayerOf(map, warnings);
    var sheet = checkSheet(sheetTilesetOf(map), warnings);
    return {width: map.width, height: map.height, sheet: sheet, cells: cellsOf(layer, warnings)};
}

// ---- the course checker

// Runs the checker on `path`: its status and output, or null where it is not installed.
function runChecker(path) {
    var programs = [CHECKER].concat(CHECKER_FOLDERS.map(function (folder) {
        return folder + "/" + CHECKER;
    }));
    for (var i = 0; i < programs.length; ++i) {
        var process = new Process();
        var status = process.exec(programs[i], ["check", path], false);
        // -1 is a program that could not be started (or crashed, which is said on stderr).
        var errors = process.readStdErr();
        if (status === -1 && !errors) continue;
        return {status: status, output: process.readStdOut(), errors: errors};
    }
    return null;
}

function lines(text) {
    return text.split("\n").filter(function (line) { return line.trim() !== ""; });
}

// The verdict first, in the words the game's editor uses, then the checker's own report.
function reportCheck(path) {
    var run = runChecker(path);
    if (!run) {
        sayAbout("log", path, "saved; the course checker (" + CHECKER + ") is not installed, " +
                 "so whether the course can be finished is not known");
        return;
    }
    var par = /^fewest crashes: (\d+)$/m.exec(run.output);
    var verdicts = {0: "finishable" + (par ? ", par " + par[1] : ""), 1: "not finishable"};
    var verdict = verdicts[run.status] ||
                  "saved, but the course checker failed (status " + run.status + ")";
    var kind = run.status === 0 ? "log" : "warn";
    sayAbout(kind, path, verdict);
    lines(run.output).forEach(function (line) { say(kind, "    " + line); });
    lines(run.errors).forEach(function (line) { say("warn", "    " + line); });
}

// ---- the format

function writeCourse(map, fileName) {
    var warnings = [];
    var course;
    try {
        course = courseOf(map, warnings);
    } catch (error) {
        if (!(error instanceof Refusal)) throw error;
        // Tiled's window shows what is returned; its command line says only that it failed.
        var why = error.message;
        if (!tiled.mapEditor) console.warn("Canyon Run: " + fileNameOf(fileName) + ": " + why);
        return why;
    }
    warnings.forEach(function (warning) { sayAbout("warn", fileName, warning); });
    var file = new BinaryFile(fileName, BinaryFile.WriteOnly);
    file.write(encodeMap(course).buffer);
    file.commit();
    reportCheck(fileName);
    return "";
}

tiled.registerMapFormat("canyon-run", {
    name: "Canyon Run course",
    extension: "map",
    read: readCourse,
    write: writeCourse,
});
