// The names of the game's content files, each once: every part of the game
// that reads one by name from the content folder takes its name from here.
// The names are fixed (the plain game has always read these), and so are
// the craft's animation names in player.xml.
#ifndef CONTENT_FILES_H
#define CONTENT_FILES_H

const char* const kLogoFile = "logo.bmp";     // the splash
const char* const kCraftFile = "player.xml";  // the craft's sprite definition
const char* const kCraftSheetFile = "player.bmp";
const char* const kDefaultCourse = "test.map";   // the course played without --course
const char* const kTileSheetFile = "tiles.bmp";  // the shipped courses' tile sheet
const char* const kSmokeFile = "smoke.bmp";
const char* const kCrashSoundFile = "crash.wav";
const char* const kFontFile = "galtfont.pcx";  // the font of every text
const char* const kMusicFile = "music.wav";    // read only when music is asked for

// The front end's own pictures and heading font; the plain game reads none
// of them, so they are no sign of a content folder.
const char* const kBackdropFile = "backdrop.pcx";
const char* const kHeadingFontFile = "headfont.pcx";
const char* const kMedalsFile = "medals.bmp";

// The files the plain game reads by name (the sheets the definitions name
// come with them); whether a folder holds any decides the content folder.
const char* const kContentFiles[] = {kLogoFile,      kCraftFile, kCraftSheetFile, kDefaultCourse,
                                     kTileSheetFile, kSmokeFile, kCrashSoundFile, kFontFile};

// The craft's animations in player.xml, by rules::Facing (down, right, left).
const char* const kCraftAnimations[] = {"Down", "Right", "Left"};

#endif
