#pragma once

#include "dataset/Cell.h"
#include "dataset/DataPacket.h"
#include "dataset/FieldType.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace qarvel::dataset {

// How a packet writes the values of one field.
enum class PacketCodec {
    String,
    Integer,
    Boolean,
    Date,
    DateTime,
    Float,
    Fixed,        // exact decimal, read as Money
    FixedAsFloat, // exact decimal with more places than Money keeps
    MemoText,     // base64 of UTF-8 (or Windows-1252) bytes
    MemoWide,     // base64 of UTF-16LE
    Binary        // base64
};

// A FIELD element: the dataset field, the row attribute that carries it and its codec.
struct PacketField {
    FieldDef def;
    QString attrName;
    PacketCodec codec = PacketCodec::String;
};

// The FIELD attributes the reader looks at.
struct FieldAttributes {
    QString fieldType;
    QString subtype;
    int width = 0;
    int decimals = 0;
};

// The field a FIELD element declares; nullopt for a type this system does not read.
std::optional<PacketField> fieldFromAttributes(const QString& name, const FieldAttributes& attrs,
                                               bool required);
// The FIELD attributes and codec that write `def`.
FieldAttributes attributesOf(const FieldDef& def);
PacketCodec codecOf(const FieldDef& def);

// One row attribute value; nullopt when it does not read as the codec says. An empty text is
// null.
std::optional<Cell> parsePacketValue(QStringView text, PacketCodec codec);
QString formatPacketValue(const Cell& cell, PacketCodec codec);

// Texts that came through Windows-1252 character references or C1 control characters get the
// letters the code page gives those bytes (U+0080 to U+009F are never meant as controls).
QString withCodePageLetters(QString text);

// Throws the error of a damaged packet: "Pacote de dados inválido \"<source>\": <detail>.".
[[noreturn]] void failPacket(const QString& source, const QString& detail);
// The detail of a packet larger than `limits` allow.
QString tooLarge(qint64 bytes, const PacketLimits& limits);

} // namespace qarvel::dataset
