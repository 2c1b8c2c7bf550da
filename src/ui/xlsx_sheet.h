#pragma once

#include "ui/mem_table.h"
#include "ui/xlsx_references.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace arvelo::ui {
class TDatovyModul;
}

namespace arvelo::ui::xlsx {

// The output's shared strings: data texts by their text, the template's
// formatted texts by their XML.
class TSdileneRetezce {
public:
    int Text(const QString& text);
    int Bohaty(const QByteArray& polozkaXml);
    int Pocet() const { return int(m_polozky.size()); }
    qint64 Odkazu() const { return m_odkazu; }
    QByteArray Xml() const;

private:
    QHash<QString, int> m_texty;
    QHash<QByteArray, int> m_bohate;
    std::vector<QByteArray> m_polozky;
    qint64 m_odkazu = 0;
};

// The template's shared strings: the plain text of each item (for markers),
// and its XML when it carries formatting.
struct TRetezecSablony {
    QString text;
    QByteArray bohatyXml; // empty for plain text
};

// Date formats for cells that receive a date: the cell's own style when it
// already shows a date, else a copy of it with the short date format.
class TStyly {
public:
    virtual ~TStyly() = default;
    virtual int DatovyStyl(int styl) = 0;
};

// A range of rows repeated per record of a data set.
struct TPasmo {
    QString nazev;
    int prvni = 0;
    int posledni = 0;
    TMemTable* tabulka = nullptr;
};

// One worksheet of the template and its output: reads the template's rows,
// walks the data to lay the copies out, then streams the rows, merged cells
// and page breaks into a file. Also maps the template's row references to the
// output (formulas of the sheet, defined names of the workbook).
class TListSablony {
public:
    TListSablony(const QString& nazev, const QByteArray& xml,
                 const std::vector<TRetezecSablony>& retezce, std::vector<TPasmo> pasma,
                 const TDatovyModul& modul);
    ~TListSablony();

    const QString& Nazev() const { return m_nazev; }

    // Lays the copies out over the data and writes the whole sheet part.
    void Zapsat(const QString& soubor, TSdileneRetezce& retezce, TStyly& styly);

    // A reference of a defined name or of another part, seen from outside
    // every repeated range.
    void PrevestOdkaz(TOdkaz& odkaz) const;

private:
    struct Impl;
    QString m_nazev;
    std::unique_ptr<Impl> d;
};

} // namespace arvelo::ui::xlsx
