#pragma once

#include <QString>

namespace arvelo::report {

// The designer's own options (section "EditorSestav") and the defaults of new elements
// (section "Oddily"), kept in the report's settings file.
struct TNastaveniEditoru {
    // EditorSestav
    int RastrX = 8;
    int RastrY = 8;
    bool RastrZobrazovat = true;
    bool RastrZarovnavat = true;
    bool MazaniJedne = false;
    bool MazaniVice = true;
    bool PosunMimo = false;
    int PocetUndo = 10;
    bool UndoSave = false;
    bool ShowTree = false;
    bool SledPodle = false;
    bool PopisyPol = false;
    bool PismaAbec = false;
    // Oddily
    int ImplSirka = 200;
    int ImplVyska = 20;
    int ImplZarovnani = 0;
    int ImplZarovnaniCi = 1;
    int ImplBarvaFontu = 0;
    int ImplVyskaFontu = 10;
    QString ImplNazevFontu = QStringLiteral("Arial");
    int ImplStylFontu = 0;
    int ImplSkriptFontu = 1;

    // The default font size in points: a negative value is a height in 1/100 in.
    int VelikostPismaBodu() const;

    // Reads both sections; a missing file, section or key gives the defaults.
    static TNastaveniEditoru Nacti(const QString& soubor);
    // Writes every key of both sections, keeping the rest of the file; false when the file
    // cannot be written.
    bool Uloz(const QString& soubor) const;
};

} // namespace arvelo::report
