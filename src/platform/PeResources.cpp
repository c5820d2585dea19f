/*
 * Finds and lists the resources inside a PE image held in memory. Load checks the headers, records
 * the sections and fixes where the resource tree starts; Find and Entries then walk the tree
 * through Directory, which decodes one table of entries, and fetch the bytes through Leaf.
 * Positions within the tree count from its start, while the data itself is given by image
 * addresses that RvaToOffset turns into file offsets. Header and tree fields are read through U16
 * and U32, which refuse offsets outside the image.
 */
#include "platform/PeResources.h"

#include <QtEndian>

namespace {
// In a name field this bit marks an offset to a text instead of a number; in a data field it marks
// a sub-directory instead of a data entry.
constexpr quint32 kHighBit = 0x80000000u;
constexpr quint16 kPe32Magic = 0x10b;
constexpr quint16 kPe32PlusMagic = 0x20b;
constexpr int kResourceDirectory = 2; // index among the optional header's data directories
// Directory entries one search or listing may visit, whatever the tree claims:
// a hostile tree may share one big sub-directory among thousands of entries.
constexpr qint64 kWalkBudget = 1 << 20;

// "#123" names the number 123; any other text is a name.
std::optional<quint32> NumberedName(const QString &name)
{
    if (name.size() < 2 || name[0] != u'#')
        return std::nullopt;
    bool ok = false;
    const uint n = QStringView(name).mid(1).toUInt(&ok, 10);
    // toUInt would also take a sign or leading blanks, so "#+5" is turned away here and counts as
    // a plain name. A number too big for 32 bits does too.
    if (!ok || !name[1].isDigit())
        return std::nullopt;
    return n;
}
} // namespace

bool TPeResources::U16(qint64 Offset, quint16 &Value) const
{
    // With an image shorter than two bytes the right side is negative, so even offset 0 is
    // refused.
    if (Offset < 0 || Offset > FImage.size() - 2)
        return false;
    Value = qFromLittleEndian<quint16>(FImage.constData() + Offset);
    return true;
}

bool TPeResources::U32(qint64 Offset, quint32 &Value) const
{
    if (Offset < 0 || Offset > FImage.size() - 4)
        return false;
    Value = qFromLittleEndian<quint32>(FImage.constData() + Offset);
    return true;
}

bool TPeResources::Load(const QByteArray &Image)
{
    // Set first because U16 and U32 read from FImage; a failure below clears it again.
    FImage = Image;
    FSections.clear();
    FTreeOffset = -1;
    FTreeSize = 0;
    FPe32Plus = false;

    auto fail = [this] {
        FImage.clear();
        FSections.clear();
        return false;
    };
    quint16 mz = 0;
    quint32 peOffset = 0, signature = 0;
    // Read as little-endian numbers, these are the marks "MZ" at the start and "PE" with two zero
    // bytes at the offset stored at 0x3C.
    if (!U16(0, mz) || mz != 0x5A4D || !U32(0x3C, peOffset) || !U32(peOffset, signature)
        || signature != 0x00004550)
        return fail();
    const qint64 coff = qint64(peOffset) + 4;
    quint16 sectionCount = 0, optionalSize = 0, magic = 0;
    if (!U16(coff + 2, sectionCount) || !U16(coff + 16, optionalSize))
        return fail();
    const qint64 optional = coff + 20;
    if (!U16(optional, magic) || (magic != kPe32Magic && magic != kPe32PlusMagic))
        return fail();
    FPe32Plus = magic == kPe32PlusMagic;
    // The two formats differ in the size of the fields before the directory count. The resource
    // field lies at optional + 92 + 4 + 16 = 112 for PE32 and at 108 + 4 + 16 = 128 for PE32+.
    const qint64 countField = optional + (FPe32Plus ? 108 : 92);
    const qint64 directories = countField + 4;
    quint32 directoryCount = 0;
    const qint64 resourceField = directories + 8 * kResourceDirectory;
    if (!U32(countField, directoryCount) || directoryCount <= kResourceDirectory
        || resourceField + 8 > optional + optionalSize)
        return fail();
    quint32 treeRva = 0;
    if (!U32(resourceField, treeRva) || treeRva == 0)
        return fail();

    // The section table follows the optional header at its declared size, not at a fixed distance.
    const qint64 table = optional + optionalSize;
    for (int i = 0; i < sectionCount; ++i) {
        const qint64 header = table + qint64(i) * 40;
        quint32 virtualSize = 0;
        TSection s;
        if (!U32(header + 8, virtualSize) || !U32(header + 12, s.VirtualAddress)
            || !U32(header + 16, s.RawSize) || !U32(header + 20, s.RawOffset))
            break; // a table cut off by the end of the file: the whole sections before count
        // Only what is both in the file and in the mapped section can be read.
        const qint64 inFile = qMax<qint64>(0, FImage.size() - qint64(s.RawOffset));
        qint64 size = qMin<qint64>(s.RawSize, inFile);
        if (virtualSize != 0)
            size = qMin<qint64>(size, virtualSize);
        // From here on RawSize means the readable bytes, not the header's figure: raw 0x600 with
        // virtual 0x400 gives 0x400. It can be 0 but never reaches past the file's end, which the
        // later checks rely on.
        s.RawSize = static_cast<quint32>(size);
        FSections.append(s);
    }

    for (const TSection &s : std::as_const(FSections)) {
        const qint64 into = qint64(treeRva) - s.VirtualAddress;
        // The tree needs room for at least its 16-byte root header. Its size runs to the end of
        // the readable section, whatever the directory itself states.
        if (into >= 0 && into + 16 <= s.RawSize) {
            FTreeOffset = qint64(s.RawOffset) + into;
            FTreeSize = s.RawSize - into;
            return true;
        }
    }
    return fail();
}

// The whole range must fit in one section, else -1. With a section at address 0x2000 and file
// offset 0x600, address 0x2010 gives 0x610.
qint64 TPeResources::RvaToOffset(quint32 Rva, quint32 Size) const
{
    for (const TSection &s : FSections) {
        const qint64 into = qint64(Rva) - s.VirtualAddress;
        if (into >= 0 && into + qint64(Size) <= s.RawSize)
            return qint64(s.RawOffset) + into;
    }
    return -1;
}

QList<TPeResources::TDirEntry> TPeResources::Directory(quint32 Dir, qint64 &Budget) const
{
    QList<TDirEntry> entries;
    if (Budget <= 0)
        return entries;
    quint16 named = 0, numbered = 0;
    if (qint64(Dir) + 16 > FTreeSize || !U16(FTreeOffset + Dir + 12, named)
        || !U16(FTreeOffset + Dir + 14, numbered))
        return entries;
    // Entries cut off by the end of the tree are left out.
    const qint64 room = (FTreeSize - Dir - 16) / 8;
    // Takes the smallest of the claimed count, the entries that fit and the budget left, so a
    // false count cannot cause a huge reserve.
    const qint64 count = qMin(qMin<qint64>(qint64(named) + numbered, room), Budget);
    // The extra 1 charges for the directory itself, so empty ones use up the budget too. It may
    // end at -1, which the test above treats as spent.
    Budget -= count + 1;
    entries.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = FTreeOffset + Dir + 16 + 8 * i;
        TDirEntry e;
        U32(at, e.NameField);
        U32(at + 4, e.DataField);
        entries.append(e);
    }
    return entries;
}

std::optional<QString> TPeResources::EntryName(quint32 NameField) const
{
    if (!(NameField & kHighBit))
        return QStringLiteral("#%1").arg(NameField);
    const qint64 at = NameField & ~kHighBit;
    quint16 length = 0;
    // The length counts UTF-16 units, not bytes: a name of 5 units needs 2 + 10 = 12 bytes inside
    // the tree.
    if (at + 2 > FTreeSize || !U16(FTreeOffset + at, length) || at + 2 + 2 * qint64(length) > FTreeSize)
        return std::nullopt;
    QString name(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i) {
        quint16 unit = 0;
        U16(FTreeOffset + at + 2 + 2 * i, unit);
        name[i] = QChar(unit);
    }
    return name;
}

bool TPeResources::Matches(quint32 NameField, const QString &Wanted) const
{
    // A wanted "#5" matches only the number 5, never an entry whose text is "#5"; a wanted text
    // never matches a numbered entry.
    if (const auto number = NumberedName(Wanted))
        return !(NameField & kHighBit) && NameField == *number;
    if (!(NameField & kHighBit))
        return false;
    const auto name = EntryName(NameField);
    return name && name->compare(Wanted, Qt::CaseInsensitive) == 0;
}

std::optional<QByteArray> TPeResources::Leaf(quint32 DataField) const
{
    if (DataField & kHighBit)
        return std::nullopt;
    quint32 rva = 0, size = 0;
    // A data entry is 16 bytes long and must fit whole, though only its address and size are used.
    if (qint64(DataField) + 16 > FTreeSize || !U32(FTreeOffset + DataField, rva)
        || !U32(FTreeOffset + DataField + 4, size))
        return std::nullopt;
    // The data entry holds an address in the loaded image, not an offset in the tree.
    const qint64 at = RvaToOffset(rva, size);
    if (at < 0)
        return std::nullopt;
    return FImage.mid(at, size);
}

std::optional<QByteArray> TPeResources::Find(const QString &Type, const QString &Name) const
{
    if (!IsLoaded())
        return std::nullopt;
    // Exactly three levels are walked (kind, name, language), so a directory
    // that points back at itself or at the root cannot make this loop.
    qint64 budget = kWalkBudget;
    // The one budget is shared by all levels and passed by reference, so each sub-directory
    // visited leaves less for the rest.
    for (const TDirEntry &type : Directory(0, budget)) {
        if (!(type.DataField & kHighBit) || !Matches(type.NameField, Type))
            continue;
        for (const TDirEntry &name : Directory(type.DataField & ~kHighBit, budget)) {
            if (!(name.DataField & kHighBit) || !Matches(name.NameField, Name))
                continue;
            const QList<TDirEntry> languages = Directory(name.DataField & ~kHighBit, budget);
            if (languages.isEmpty())
                continue;
            // Only the first language is tried. If its data cannot be read, the search goes on to
            // a later entry of the same name.
            if (auto data = Leaf(languages.first().DataField))
                return data;
        }
    }
    return std::nullopt;
}

QList<TPeResources::TEntry> TPeResources::Entries(int Limit) const
{
    QList<TEntry> result;
    if (!IsLoaded())
        return result;
    qint64 budget = kWalkBudget;
    for (const TDirEntry &type : Directory(0, budget)) {
        const auto typeName = EntryName(type.NameField);
        if (!typeName || !(type.DataField & kHighBit))
            continue;
        for (const TDirEntry &name : Directory(type.DataField & ~kHighBit, budget)) {
            const auto itemName = EntryName(name.NameField);
            if (!itemName || !(name.DataField & kHighBit))
                continue;
            for (const TDirEntry &language : Directory(name.DataField & ~kHighBit, budget)) {
                // Checked before the data is copied, so no more than Limit items are ever gathered
                // and a Limit of 0 gives an empty list.
                if (result.size() >= Limit)
                    return result;
                // Unlike Find, this lists each language as an item of its own; one with unreadable
                // data is skipped and does not count towards Limit.
                if (auto data = Leaf(language.DataField))
                    result.append({ *typeName, *itemName, language.NameField, *data });
            }
        }
    }
    return result;
}
