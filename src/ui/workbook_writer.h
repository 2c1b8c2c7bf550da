#pragma once

#include "ui/xlsx_package.h"

#include <QString>
#include <optional>

namespace arvelo::ui {

class TMemTable;

// What a conversion template can reach: data sets by name and text properties.
class TDatovyModul {
public:
    virtual ~TDatovyModul() = default;
    // Null for an unknown name.
    virtual TMemTable* DatovaSada(const QString& nazev) const = 0;
    virtual std::optional<QString> Vlastnost(const QString& nazev) const = 0;
};

using TChybaPrevodu = xlsx::TChybaSesitu;

// The template-driven workbook writer. The template is an Office Open XML
// workbook; the result is a copy of it in which
// - a defined name "__" + data set ("__mtSkupiny") marks rows repeated once per
//   record of that data set; a marked range inside another repeats per record
//   of the outer one (a detail linked to its master follows it);
// - a cell "##Sada.Pole" (or "##Pole" inside a repeated range, the range's data
//   set) takes the field's value: numbers and amounts as numbers with the
//   cell's format, dates as dates, text as text; inside a longer text the
//   marker is replaced by the value's text;
// - "#.Vlastnost" is replaced by a property of the data module;
// - a row holding "...delete row..." is left out, and a row holding
//   "...page break..." is left out with a page break in its place;
// - formulas are moved with their rows; a reference into a repeated range from
//   outside it covers every copy (a SUM under the rows sums all of them), from
//   inside it the same copy; merged cells, print areas and other defined names
//   follow the rows.
// The sheet is streamed to a temporary file row by row, so the memory used does
// not grow with the number of records. The data sets' cursors are moved by the
// walk; callers that show them keep their own position.
class TSablonovySesit {
public:
    explicit TSablonovySesit(const TDatovyModul& modul) : m_modul(modul) {}

    void NastavitSablonu(const QString& soubor) { m_sablona = soubor; }
    void NastavitVystup(const QString& soubor) { m_vystup = soubor; }
    // Writes the workbook whole or not at all: a failure throws TChybaPrevodu
    // with its message and leaves any previous output file as it was.
    void Spustit();

private:
    const TDatovyModul& m_modul;
    QString m_sablona;
    QString m_vystup;
};

} // namespace arvelo::ui
