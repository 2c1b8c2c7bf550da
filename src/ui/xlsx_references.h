#pragma once

#include <QString>
#include <QStringView>
#include <functional>

namespace arvelo::ui::xlsx {

inline constexpr int kMaxRadek = 1048576;
inline constexpr int kMaxSloupec = 16384;

// "A" = 1 ... "XFD" = 16384; 0 when the letters are not a column.
int CisloSloupce(QStringView pismena);
QString PismenaSloupce(int sloupec);
// "C12" from column 3, row 12.
QString AdresaBunky(int sloupec, int radek);
// Parses "C12" or "$C$12"; false when it is not a cell address.
bool CistAdresu(QStringView text, int* sloupec, int* radek);

// One reference found in a formula: a cell, an area, whole rows or whole
// columns, with the sheet prefix as written (quotes kept, without the "!").
struct TOdkaz {
    enum class Druh { Bunka, Oblast, Radky, Sloupce };
    Druh druh = Druh::Bunka;
    QString list;
    int sloupec1 = 0, radek1 = 0, sloupec2 = 0, radek2 = 0;
    bool absSloupec1 = false, absRadek1 = false, absSloupec2 = false, absRadek2 = false;

    // The sheet's name without quotes; empty when the reference has no prefix.
    QString nazevListu() const;
    QString text() const;
};

// Rewrites every reference of a formula (as stored in the file, without the
// leading "=") through the callback and returns the new text. String literals,
// error literals, function names, defined names and references into other
// workbooks ("[1]List!A1") pass unchanged.
QString PrevestOdkazy(QStringView vzorec, const std::function<void(TOdkaz&)>& prevod);

// Moves the relative parts of every reference by the given rows and columns, as
// a shared formula does for the cells that share it.
QString PosunoutVzorec(QStringView vzorec, int radky, int sloupce);

// A sheet name as a formula prefix: quoted when it needs to be.
QString PrefixListu(const QString& nazev);

} // namespace arvelo::ui::xlsx
