// Turns a window dump of xwd (ZPixmap, true colour, 24 or 32 bits a pixel) into a PNG: the end-to-end screenshots
// are taken with xwd, and Debian's converters for its format are not among the packages the tests install.
#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <bit>
#include <cstdio>
#include <string>

namespace {

// The header's 25 big-endian words, in xwd's order.
enum THeaderField {
    // Each value is an index into the header's array of 32-bit words, not a byte offset; the gaps
    // are fields Decode never reads. FieldCount is both the number of words read and, times 4, the
    // smallest header in bytes (100).
    HeaderSize = 0,
    FileVersion = 1,
    PixmapFormat = 2,
    Width = 4,
    Height = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    VisualClass = 13,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColourCount = 19,
    FieldCount = 25,
};

// The header must carry these values for Decode to read the pixels: PixmapFormat must equal
// kZPixmap, and VisualClass must be one of the two colour classes.
constexpr quint32 kZPixmap = 2;
constexpr quint32 kTrueColor = 4, kDirectColor = 5;
// Each colour-map entry after the header takes 12 bytes. The entries are only skipped, because
// every pixel carries its own colour through the masks.
constexpr int kColourEntrySize = 12;
// Bounds each side, so width * 4 (at most 131072) cannot wrap a quint32 in the stride check and
// the casts to int for QImage stay in range.
constexpr quint32 kLargestSide = 32768;

// Decode throws this with a short reason; main prints the reason after the input path and exits
// with 1.
struct TError {
    std::string text;
};

// Reads the four bytes at 'at' as a big-endian word, most significant first; the caller must make
// sure at + 4 is within data. The cast to quint8 stops a byte such as 0xFF from being
// sign-extended when char is signed, which would fill the upper bits.
quint32 BigEndianWord(const QByteArray& data, qsizetype at) {
    quint32 word = 0;
    for (int i = 0; i < 4; ++i) word = word << 8 | static_cast<quint8>(data[at + i]);
    return word;
}

// One channel's 8-bit value from a pixel through its mask (a mask of any width, scaled to 0..255).
int Channel(quint32 pixel, quint32 mask) {
    // A zero mask has no set bit: countr_zero would give 32 and top would be 0, so the channel is
    // read as 0 instead.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const quint32 top = mask >> shift;
    // Example: mask 0xFF00 and pixel 0x123456 give shift 8, top 0xFF and value 0x34 = 52, so
    // 52*255/255 = 52. A 5-bit mask scales 31 to 255 and 16 to 131.
    return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
}

// Each header check throws TError at the first failure; only a header that passes every check gets
// its lines converted into an RGB32 image.
QImage Decode(const QByteArray& data) {
    // Fewer than 100 bytes cannot hold the 25 words, so none of them are read.
    if (data.size() < FieldCount * 4) throw TError{"too short for an xwd header"};
    quint32 field[FieldCount];
    for (int i = 0; i < FieldCount; ++i) field[i] = BigEndianWord(data, i * 4);
    // The header may be longer than its fields. The pixels start HeaderSize bytes in, plus the
    // colour entries, so a HeaderSize below 100 would overlap the fields.
    if (field[HeaderSize] < FieldCount * 4) throw TError{"a header shorter than its fields"};
    if (field[FileVersion] != 7) throw TError{"not an xwd dump of version 7"};
    if (field[PixmapFormat] != kZPixmap) throw TError{"not a ZPixmap dump"};
    if (field[VisualClass] != kTrueColor && field[VisualClass] != kDirectColor) throw TError{"not a true-colour dump"};
    const quint32 bits = field[BitsPerPixel];
    if (bits != 24 && bits != 32) throw TError{"only 24 or 32 bits a pixel are read"};
    const quint32 width = field[Width], height = field[Height], stride = field[BytesPerLine];
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) throw TError{"no sensible size"};
    // Each line must hold width pixels of bits/8 bytes. Extra bytes (padding) are allowed and
    // skipped, because every line starts at y * stride. For example, width 100 at 32 bits needs a
    // stride of at least 400.
    if (stride < width * (bits / 8)) throw TError{"lines shorter than the width"};
    // The byte offset of the first line, summed in 64 bits so that up to 2^32-1 colour entries
    // times 12 cannot wrap. For example, HeaderSize 108 with 256 colours gives 108 + 3072 = 3180.
    const qint64 pixels = qint64(field[HeaderSize]) + qint64(field[ColourCount]) * kColourEntrySize;
    // Every line must be present in full, the last line's padding included, before any pixel is
    // read.
    if (data.size() < pixels + qint64(stride) * height) throw TError{"cut short"};

    const int bytes = static_cast<int>(bits / 8);
    // ByteOrder 0 means each pixel's bytes run least significant first; any other value is read as
    // most significant first.
    const bool leastFirst = field[ByteOrder] == 0;
    // Format_RGB32 keeps each pixel as one QRgb, so a scan line can be filled as an array of QRgb.
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        // The 64-bit product keeps y * stride from wrapping for tall images with long lines.
        const auto* line = reinterpret_cast<const quint8*>(data.constData() + pixels + qint64(y) * stride);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (quint32 x = 0; x < width; ++x) {
            const quint8* p = line + x * bytes;
            quint32 pixel = 0;
            // Byte i of the result is the i-th least significant. With 24 bits and most-first
            // order, the bytes 12 34 56 give 0x123456; read least-first, the same bytes give
            // 0x563412.
            for (int i = 0; i < bytes; ++i) pixel |= quint32(p[leastFirst ? i : bytes - 1 - i]) << (8 * i);
            // The header's masks place each channel, so no fixed order of red, green and blue
            // within the pixel is assumed.
            out[x] =
                qRgb(Channel(pixel, field[RedMask]), Channel(pixel, field[GreenMask]), Channel(pixel, field[BlueMask]));
        }
    }
    return image;
}

}  // namespace

// Takes exactly an input dump and an output PNG path.
int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xwd_to_png IN.xwd OUT.png\n");
        // A wrong number of arguments exits with 64. Every read, decode or write failure exits
        // with 1, and success with 0.
        return 64;
    }
    // fromLocal8Bit converts the argument with the locale's encoding, so paths with non-ASCII
    // names open.
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "xwd_to_png: cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        // The whole dump is read into memory; Decode checks every offset against its size.
        const QImage image = Decode(in.readAll());
        // Written whole or not at all.
        QSaveFile out(QString::fromLocal8Bit(argv[2]));
        // QSaveFile writes to a temporary file and replaces the target only in commit(). The ||
        // chain stops at the first failure, and the uncommitted temporary is then discarded, so an
        // existing OUT.png is left as it was.
        if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit()) {
            std::fprintf(stderr, "xwd_to_png: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const TError& e) {
        // A decode error names the input file and the reason.
        std::fprintf(stderr, "xwd_to_png: %s: %s\n", argv[1], e.text.c_str());
        return 1;
    }
    return 0;
}
