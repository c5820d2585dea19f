#pragma once
// The program's sounds: the four built-in event sounds, the player's own wave
// files, and numbers spoken from the parts in the voice library Sound.dll in
// the program folder. One sound at a time: starting any sound stops the one
// still playing.
#include <QByteArray>
#include <QString>

// Starts the built-in sound Name ("ZVON", "MIMA", "HAPPY", "ERROR", in any
// letter case) and returns at once.
void PlayResSound(const QString &Name);

// Plays the wave file and returns when it has ended. A file that cannot be
// played gives a short beep of the program's own instead.
void PlayFileSound(const QString &FileName);

// Plays the part Name (a resource of type "WAVES") of the voice library; with
// Wait it returns when the part has ended. Without the library or the part it
// does nothing at all.
void PlayLibSound(const QString &Name, bool Wait);

// Speaks the number NumText (1 to 90). Below 20 and the tens are one part,
// named "S" and NumText as given; other numbers are the tens part, always waited
// for, then the units part. Mode 1 returns while the last part still plays;
// any other Mode waits for it.
void SpeakNumber(const QString &NumText, quint8 Mode);

// The sound of event 1 to 4 (a number on a ticket, on none, winners, an input
// error) as Settings choose it: 0 the built-in sound, 1 the own file (waited
// for), anything else none.
void PlayEventSound(int Event);
// Gets the sound device ready, in the background, for the built-in sounds of
// a drawn number (events 1 and 2) when Settings choose one of them.
void PrepareNumberSounds();

// The built-in sound's wave file; empty when there is no such sound.
QByteArray BuiltInSound(const QString &Name);
// The beep heard in place of an own wave file that cannot be played.
QByteArray DefaultBeep();
// ProgPath + "Sound.dll".
QString VoiceLibraryPath();
