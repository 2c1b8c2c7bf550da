/*
 * Loads and saves TNastaveniEditoru through TIniSoubor. Nacti starts from the struct's own
 * defaults and replaces a field only when its key is found in the file. Uloz first loads the
 * existing file, so keys outside these two sections survive, then overwrites every key of both
 * sections and writes the whole file back. Booleans are written as 1/0 by B and read back by
 * CtiPriznak, and the font name is cut to 31 characters on both paths, so what is saved reads back
 * unchanged.
 */
#include "report/designer/nastaveni_editoru.h"

#include "report/paper/ini_soubor.h"

namespace arvelo::report {

namespace {

const QString kEditor = QStringLiteral("EditorSestav");
const QString kOddily = QStringLiteral("Oddily");

// Profile booleans are written as 1/0; "true"/"false" from a hand-edited file are read too.
bool CtiPriznak(const TIniSoubor& ini, const QString& sekce, const QString& klic, bool deflt) {
    const auto hodnota = ini.Hodnota(sekce, klic);
    if (!hodnota)
        return deflt;
    const QString t = hodnota->trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n != 0 : deflt;
}

QString B(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// Integer arithmetic truncates: -100 gives 100*72/100 = 72 points, and -14 gives 1008/100 = 10.
// Zero and positive values are returned unchanged as points.
int TNastaveniEditoru::VelikostPismaBodu() const {
    return ImplVyskaFontu < 0 ? -ImplVyskaFontu * 72 / 100 : ImplVyskaFontu;
}

TNastaveniEditoru TNastaveniEditoru::Nacti(const QString& soubor) {
    TNastaveniEditoru n;
    TIniSoubor ini;
    // A file that cannot be loaded returns the defaults untouched, with no fields partly read.
    if (!ini.Nacti(soubor))
        return n;
    // Each read passes the current default as the fallback, so a key that is absent leaves the
    // struct's default in place.
    n.RastrX = ini.CeleCislo(kEditor, QStringLiteral("RastrX"), n.RastrX);
    n.RastrY = ini.CeleCislo(kEditor, QStringLiteral("RastrY"), n.RastrY);
    n.RastrZobrazovat =
        CtiPriznak(ini, kEditor, QStringLiteral("RastrZobrazovat"), n.RastrZobrazovat);
    n.RastrZarovnavat =
        CtiPriznak(ini, kEditor, QStringLiteral("RastrZarovnavat"), n.RastrZarovnavat);
    n.MazaniJedne = CtiPriznak(ini, kEditor, QStringLiteral("MazaniJedne"), n.MazaniJedne);
    n.MazaniVice = CtiPriznak(ini, kEditor, QStringLiteral("MazaniVice"), n.MazaniVice);
    n.PosunMimo = CtiPriznak(ini, kEditor, QStringLiteral("PosunMimo"), n.PosunMimo);
    n.PocetUndo = ini.CeleCislo(kEditor, QStringLiteral("PocetUndo"), n.PocetUndo);
    n.UndoSave = CtiPriznak(ini, kEditor, QStringLiteral("UndoSave"), n.UndoSave);
    n.ShowTree = CtiPriznak(ini, kEditor, QStringLiteral("ShowTree"), n.ShowTree);
    n.SledPodle = CtiPriznak(ini, kEditor, QStringLiteral("SledPodle"), n.SledPodle);
    n.PopisyPol = CtiPriznak(ini, kEditor, QStringLiteral("PopisyPol"), n.PopisyPol);
    n.PismaAbec = CtiPriznak(ini, kEditor, QStringLiteral("PismaAbec"), n.PismaAbec);
    n.ImplSirka = ini.CeleCislo(kOddily, QStringLiteral("ImplSirka"), n.ImplSirka);
    n.ImplVyska = ini.CeleCislo(kOddily, QStringLiteral("ImplVyska"), n.ImplVyska);
    n.ImplZarovnani = ini.CeleCislo(kOddily, QStringLiteral("ImplZarovnani"), n.ImplZarovnani);
    n.ImplZarovnaniCi =
        ini.CeleCislo(kOddily, QStringLiteral("ImplZarovnaniCi"), n.ImplZarovnaniCi);
    n.ImplBarvaFontu = ini.CeleCislo(kOddily, QStringLiteral("ImplBarvaFontu"), n.ImplBarvaFontu);
    n.ImplVyskaFontu = ini.CeleCislo(kOddily, QStringLiteral("ImplVyskaFontu"), n.ImplVyskaFontu);
    // The three-argument Hodnota gives the text itself, with the default as fallback. Only the
    // first 31 characters are kept, the same limit Uloz writes with.
    n.ImplNazevFontu =
        ini.Hodnota(kOddily, QStringLiteral("ImplNazevFontu"), n.ImplNazevFontu).left(31);
    n.ImplStylFontu = ini.CeleCislo(kOddily, QStringLiteral("ImplStylFontu"), n.ImplStylFontu);
    n.ImplSkriptFontu =
        ini.CeleCislo(kOddily, QStringLiteral("ImplSkriptFontu"), n.ImplSkriptFontu);
    return n;
}

bool TNastaveniEditoru::Uloz(const QString& soubor) const {
    TIniSoubor ini;
    // The file is loaded before any key is set so that its other sections and keys are kept. When
    // loading fails, nothing is written and false is returned.
    if (!ini.Nacti(soubor))
        return false;
    const auto N = [](int v) { return QString::number(v); };
    ini.Nastav(kEditor, QStringLiteral("RastrX"), N(RastrX));
    ini.Nastav(kEditor, QStringLiteral("RastrY"), N(RastrY));
    ini.Nastav(kEditor, QStringLiteral("RastrZobrazovat"), B(RastrZobrazovat));
    ini.Nastav(kEditor, QStringLiteral("RastrZarovnavat"), B(RastrZarovnavat));
    ini.Nastav(kEditor, QStringLiteral("MazaniJedne"), B(MazaniJedne));
    ini.Nastav(kEditor, QStringLiteral("MazaniVice"), B(MazaniVice));
    ini.Nastav(kEditor, QStringLiteral("PosunMimo"), B(PosunMimo));
    ini.Nastav(kEditor, QStringLiteral("PocetUndo"), N(PocetUndo));
    ini.Nastav(kEditor, QStringLiteral("UndoSave"), B(UndoSave));
    ini.Nastav(kEditor, QStringLiteral("ShowTree"), B(ShowTree));
    ini.Nastav(kEditor, QStringLiteral("SledPodle"), B(SledPodle));
    ini.Nastav(kEditor, QStringLiteral("PopisyPol"), B(PopisyPol));
    ini.Nastav(kEditor, QStringLiteral("PismaAbec"), B(PismaAbec));
    ini.Nastav(kOddily, QStringLiteral("ImplSirka"), N(ImplSirka));
    ini.Nastav(kOddily, QStringLiteral("ImplVyska"), N(ImplVyska));
    ini.Nastav(kOddily, QStringLiteral("ImplZarovnani"), N(ImplZarovnani));
    ini.Nastav(kOddily, QStringLiteral("ImplZarovnaniCi"), N(ImplZarovnaniCi));
    ini.Nastav(kOddily, QStringLiteral("ImplBarvaFontu"), N(ImplBarvaFontu));
    ini.Nastav(kOddily, QStringLiteral("ImplVyskaFontu"), N(ImplVyskaFontu));
    ini.Nastav(kOddily, QStringLiteral("ImplNazevFontu"), ImplNazevFontu.left(31));
    ini.Nastav(kOddily, QStringLiteral("ImplStylFontu"), N(ImplStylFontu));
    ini.Nastav(kOddily, QStringLiteral("ImplSkriptFontu"), N(ImplSkriptFontu));
    return ini.Uloz(soubor);
}

} // namespace arvelo::report
