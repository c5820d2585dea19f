#pragma once
// The resources of a resource-only library (a PE32 or PE32+ image), read from
// its bytes without loading it. Every offset and length taken from the file is
// checked before use; a damaged image gives fewer resources, never a crash.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class TPeResources {
public:
    struct TEntry {
        QString Type; // a name, or "#" and the number for a numbered one
        QString Name;
        quint32 Language = 0;
        QByteArray Data;
    };

    // False when Image is no PE image with a resource tree; the object then
    // holds no resources.
    bool Load(const QByteArray &Image);
    bool IsLoaded() const { return FTreeOffset >= 0; }
    bool IsPe32Plus() const { return FPe32Plus; }

    // The data of resource Name of kind Type in its first language. Names are
    // compared without regard to letter case; "#12" stands for the number 12.
    std::optional<QByteArray> Find(const QString &Type, const QString &Name) const;

    // Every resource in the order of the tree, each language, at most Limit of
    // them (a hostile tree may share its sub-directories many times over).
    QList<TEntry> Entries(int Limit = 65536) const;

private:
    struct TSection {
        quint32 VirtualAddress = 0;
        quint32 RawSize = 0;
        quint32 RawOffset = 0;
    };
    struct TDirEntry {
        quint32 NameField = 0;
        quint32 DataField = 0;
    };

    bool U16(qint64 Offset, quint16 &Value) const;
    bool U32(qint64 Offset, quint32 &Value) const;
    // File offset of Size bytes at Rva, all inside one section's raw data.
    qint64 RvaToOffset(quint32 Rva, quint32 Size) const;
    // The entries of the directory at tree offset Dir, each one taken from
    // Budget; empty when damaged or when Budget is spent.
    QList<TDirEntry> Directory(quint32 Dir, qint64 &Budget) const;
    std::optional<QString> EntryName(quint32 NameField) const;
    bool Matches(quint32 NameField, const QString &Wanted) const;
    std::optional<QByteArray> Leaf(quint32 DataField) const;

    QByteArray FImage;
    QList<TSection> FSections;
    qint64 FTreeOffset = -1; // file offset of the resource tree
    qint64 FTreeSize = 0; // bytes from there to the end of its section
    bool FPe32Plus = false;
};
