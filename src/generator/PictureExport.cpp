/*
 * Turns a picture into BMP, JPEG or PNG bytes in memory and writes them to disk in one step.
 * WritePictureFile picks the encoder by file type, treats an empty result as failure and replaces
 * the target only after a complete write. The encoders first bring the image to 24-bit RGB, so
 * they can read its rows directly. The JPEG and PNG libraries report errors by a long jump back
 * into the encoder, which frees their structures and returns an empty array. The remaining
 * functions prepare the folder, the file name and the shortcut hint.
 */
#include "generator/PictureExport.h"
#include "settings/ShortCut.h"
#include "storage/SystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace {

// Gives three bytes a pixel in the order red, green, blue, whatever format the image came in; the
// row loops of the encoders depend on this layout.
QImage Rgb888(const QImage &Image)
{
    return Image.convertToFormat(QImage::Format_RGB888);
}

// Appends the low Bytes bytes of V, lowest first, as BMP fields need on any processor: 3780 is
// 0x0EC4, so four bytes come out as C4 0E 00 00.
void PutLE(QByteArray &B, quint32 V, int Bytes)
{
    for (int i = 0; i < Bytes; ++i)
        B.append(char((V >> (8 * i)) & 0xFF));
}

// libjpeg reports a failure by calling error_exit, which must not return.
struct TJpegError {
    // Must stay the first member: libjpeg keeps only a pointer to Mgr, and JpegErrorExit casts
    // that pointer back to the whole structure.
    jpeg_error_mgr Mgr;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// The text is formatted before the jump, while the library's error state is still intact;
// EncodeJpeg reads it from Message after landing.
void JpegErrorExit(j_common_ptr Info)
{
    auto *err = reinterpret_cast<TJpegError *>(Info->err);
    (*Info->err->format_message)(Info, err->Message);
    std::longjmp(err->Jump, 1);
}

// One object serves as both the output target and the error target of libpng, so PngWrite and
// PngError reach it through different getters.
struct TPngState {
    QByteArray Out;
    char Message[256] = {};
};

void PngWrite(png_structp Png, png_bytep Data, png_size_t Length)
{
    auto *s = static_cast<TPngState *>(png_get_io_ptr(Png));
    s->Out.append(reinterpret_cast<const char *>(Data), qsizetype(Length));
}

// Output goes to memory and needs no flushing, but a function must be given: with a null one
// libpng falls back to its own flush for stdio files.
void PngFlush(png_structp) { }

// libpng requires that an error handler does not return. The message is cut to the buffer size,
// then control goes to the setjmp in EncodePng.
void PngError(png_structp Png, png_const_charp Message)
{
    auto *s = static_cast<TPngState *>(png_get_error_ptr(Png));
    std::snprintf(s->Message, sizeof s->Message, "%s", Message);
    png_longjmp(Png, 1);
}

// Warnings are dropped and encoding goes on.
void PngWarning(png_structp, png_const_charp) { }

} // namespace

QString PictureExtension(int FileType)
{
    switch (FileType) {
    case PictureBmp:
        return QStringLiteral(".bmp");
    case PictureJpeg:
        return QStringLiteral(".jpg");
    case PicturePng:
        return QStringLiteral(".png");
    default:
        return QString();
    }
}

QByteArray EncodeBmp(const QImage &Image)
{
    const QImage img = Rgb888(Image);
    const int w = img.width(), h = img.height();
    // Each BMP row is padded to a multiple of 4 bytes: 5 pixels take 15 bytes and (15 + 3) & ~3
    // gives 16, while 452 pixels take 1356 and need no padding.
    const int stride = (w * 3 + 3) & ~3;
    const quint32 dataSize = quint32(stride) * quint32(h);
    QByteArray b;
    b.reserve(int(54 + dataSize));
    b.append("BM", 2);
    // The pixels start after 54 bytes, the 14-byte file header plus the 40-byte info header. A 452
    // by 210 picture has 1356 * 210 = 284760 bytes of pixels and a file size of 284814.
    PutLE(b, 54 + dataSize, 4);
    PutLE(b, 0, 4);
    PutLE(b, 54, 4);
    PutLE(b, 40, 4); // BITMAPINFOHEADER
    PutLE(b, quint32(w), 4);
    PutLE(b, quint32(h), 4); // positive: the bottom row first
    PutLE(b, 1, 2);
    PutLE(b, 24, 2);
    PutLE(b, 0, 4); // no compression
    PutLE(b, dataSize, 4);
    PutLE(b, 3780, 4); // 96 dots an inch
    PutLE(b, 3780, 4);
    PutLE(b, 0, 4);
    PutLE(b, 0, 4);
    // Zero-filled once and reused: the loop overwrites only the first 3 * w bytes, so the padding
    // stays zero.
    QByteArray row(stride, '\0');
    for (int y = h - 1; y >= 0; --y) {
        const uchar *src = img.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // BMP stores blue first, so red and blue change places.
            row[3 * x] = char(src[3 * x + 2]);
            row[3 * x + 1] = char(src[3 * x + 1]);
            row[3 * x + 2] = char(src[3 * x]);
        }
        b.append(row);
    }
    return b;
}

QByteArray EncodeJpeg(const QImage &Image, int Quality, QString *Error)
{
    const QImage img = Rgb888(Image);
    if (img.isNull()) {
        if (Error)
            *Error = QStringLiteral("Пустая картинка.");
        return {};
    }
    jpeg_compress_struct cinfo;
    TJpegError err;
    // The error manager is set before jpeg_create_compress, because creating the structure can
    // already report an error.
    cinfo.err = jpeg_std_error(&err.Mgr);
    err.Mgr.error_exit = JpegErrorExit;
    unsigned char *mem = nullptr;
    unsigned long memSize = 0;
    // Only plain data lives across the jump: nothing to destroy on the way out.
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(mem);
        if (Error)
            *Error = QString::fromLocal8Bit(err.Message);
        return {};
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates the output buffer and enlarges it as needed; freeing it is left to this
    // function, on both ways out.
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = JDIMENSION(img.width());
    cinfo.image_height = JDIMENSION(img.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantization tables to 8-bit values, which keeps the file baseline even at
    // low quality.
    jpeg_set_quality(&cinfo, Quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(img.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The bytes are copied only after jpeg_finish_compress, which flushes the last data and sets
    // the final pointer and size.
    QByteArray out(reinterpret_cast<const char *>(mem), qsizetype(memSize));
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

QByteArray EncodePng(const QImage &Image, QString *Error)
{
    const QImage img = Rgb888(Image);
    if (img.isNull()) {
        if (Error)
            *Error = QStringLiteral("Пустая картинка.");
        return {};
    }
    TPngState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failed allocations; png_destroy_write_struct accepts a null png here.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        if (Error)
            *Error = QStringLiteral("Недостаточно памяти.");
        return {};
    }
    // Has to come before the first libpng call that can fail below, since PngError jumps to this
    // point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (Error)
            *Error = QString::fromLocal8Bit(state.Message);
        return {};
    }
    png_set_write_fn(png, &state, PngWrite, PngFlush);
    png_set_IHDR(png, info, png_uint_32(img.width()), png_uint_32(img.height()), 8, PNG_COLOR_TYPE_RGB,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < img.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(img.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return state.Out;
}

bool WritePictureFile(const QImage &Image, const QString &FileName, int FileType, QString *Error)
{
    const QString path = FileName + PictureExtension(FileType);
    QString why;
    QByteArray data;
    switch (FileType) {
    case PictureBmp:
        data = EncodeBmp(Image);
        break;
    case PictureJpeg:
        data = EncodeJpeg(Image, 90, &why);
        break;
    case PicturePng:
        data = EncodePng(Image, &why);
        break;
    default:
        if (Error)
            *Error = QStringLiteral("Неизвестный тип файла картинки (%1) !").arg(FileType);
        return false;
    }
    // An encoder's empty array stands for failure, with the reason in why; nothing on disk has
    // been touched yet.
    if (data.isEmpty()) {
        if (Error)
            *Error = QStringLiteral("Не удаётся записать картинку в файл \"%1\": %2").arg(path, why);
        return false;
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit puts it in place of the target. The chain
    // stops at the first failure, so a short write is not committed and an older file survives.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        if (Error)
            *Error = QStringLiteral("Не удаётся записать файл \"%1\": %2")
                         .arg(QDir::toNativeSeparators(path), FileErrorText(file, path));
        return false;
    }
    return true;
}

QString PictureFolder(const QString &PathSave, const QString &Default)
{
    // Paths are compared in cleaned form, so a trailing slash does not make the default folder
    // look like a chosen one.
    if (PathSave.isEmpty() || QDir::cleanPath(PathSave) != QDir::cleanPath(Default))
        return PathSave;
    if (QFileInfo(PathSave).isDir() || QDir().mkpath(PathSave))
        return PathSave;
    return QDir::toNativeSeparators(QDir::homePath());
}

QString PictureFileName(const QString &NomCaption, const QString &Folder)
{
    // "N 100003.2" splits into "N" and "100003.2", giving 100003_2. A caption of "N " alone yields
    // one word, and the empty result tells the caller there is no ticket number.
    const QStringList words = NomCaption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return QString();
    QString name = words.at(1);
    for (QChar &ch : name) {
        if (ch == QLatin1Char('.') || ch == QLatin1Char('/') || ch == QLatin1Char('\\')
            || ch == QLatin1Char(':') || ch == QLatin1Char('*') || ch == QLatin1Char('?')
            || ch == QLatin1Char('"') || ch == QLatin1Char('<') || ch == QLatin1Char('>')
            || ch == QLatin1Char('|') || ch.unicode() < 32)
            ch = QLatin1Char('_');
    }
    return QDir::fromNativeSeparators(Folder) + QLatin1Char('/') + name;
}

QString ShortCutHint(const QString &HotBufKey, const QString &HotDiskKey)
{
    // Written as "Параметры" writes it, whatever order the stored text has.
    const auto shown = [](const QString &Text) {
        const QKeyCombination key = TextToShortCut(Text);
        // Text that does not parse as a shortcut is shown as stored.
        return IsNoShortCut(key) ? Text : ShortCutToText(key);
    };
    QString hint;
    if (!HotBufKey.isEmpty())
        hint += QStringLiteral("Копировать в буфер обмена - \"") + shown(HotBufKey) + QStringLiteral("\" ");
    if (!HotDiskKey.isEmpty())
        hint += QStringLiteral("Копировать на жесткий диск - \"") + shown(HotDiskKey) + QStringLiteral("\" ");
    return hint;
}
