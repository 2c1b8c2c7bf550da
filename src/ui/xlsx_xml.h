#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <pugixml.hpp>

namespace arvelo::ui::xlsx {

// Text for element content or attribute values, with the characters XML 1.0
// cannot carry written as the workbook's own "_xHHHH_" escapes.
void PridatText(QByteArray& out, QStringView text);
QByteArray EscapovatText(QStringView text);

// A number as the workbook stores it: an amount of ten-thousandths exactly,
// without trailing zeros ("-1234.5").
void PridatDesetiny(QByteArray& out, std::int64_t desetitisiciny);
void PridatCislo(QByteArray& out, std::int64_t cislo);
void PridatCislo(QByteArray& out, double cislo);

// A node or a whole document as raw XML, appended.
void PridatUzel(QByteArray& out, const pugi::xml_node& uzel);
QByteArray Dokument(const pugi::xml_document& dokument);
// Parses a part; throws TChybaSesitu naming it when it is not XML.
void CistXml(pugi::xml_document& dokument, const QByteArray& data, const QString& cast);

// The element's name without a namespace prefix.
const char* MistniJmeno(const pugi::xml_node& uzel);
// The first child with that local name.
pugi::xml_node Dite(const pugi::xml_node& uzel, const char* mistniJmeno);
QString Text(const char* utf8);

} // namespace arvelo::ui::xlsx
