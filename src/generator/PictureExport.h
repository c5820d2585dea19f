#pragma once
// Ticket pictures written to files and the names they get. No widget here: the
// window captures its picture and hands the image in.
#include <QByteArray>
#include <QImage>
#include <QString>

enum : int { PictureBmp = 0, PictureJpeg = 1, PicturePng = 2 };

// ".bmp", ".jpg", ".png"; empty for any other type.
QString PictureExtension(int FileType);

// The picture encoded as a file of that type: BMP 24 bits a pixel, JPEG of
// quality 90 (baseline, colour), PNG 8 bits a channel without alpha. Empty,
// with Error set, when it cannot be encoded.
QByteArray EncodeBmp(const QImage &Image);
QByteArray EncodeJpeg(const QImage &Image, int Quality = 90, QString *Error = nullptr);
QByteArray EncodePng(const QImage &Image, QString *Error = nullptr);

// Writes the picture as FileName + the type's extension, in place of a file of
// that name. False, with Error set and no file left half-written, on failure.
bool WritePictureFile(const QImage &Image, const QString &FileName, int FileType, QString *Error = nullptr);

// The file name, without extension, for the ticket whose number caption is
// NomCaption ("N 100003.2"): its second word with "_" for every "." in Folder
// ("…/100003_2"). Characters that a file name cannot hold become "_" as well,
// so a stored ticket number never leads outside Folder. Empty when the caption
// has no number.
QString PictureFileName(const QString &NomCaption, const QString &Folder);

// The folder a picture file goes to, for the folder of the settings: the
// default one (the user's pictures folder, Default) is made when it is
// missing, and the home folder stands in for it when it cannot be made. A
// folder the player chose is taken as it is.
QString PictureFolder(const QString &PathSave, const QString &Default);

// The generator's scrolling hint about the two shortcuts; an empty shortcut
// drops its part.
QString ShortCutHint(const QString &HotBufKey, const QString &HotDiskKey);
