/*
 * Turns a rendered report into plain text: each element of a page is placed into a grid of
 * character rows, where the font decides the layer and the characters per inch, and the page
 * layout decides the lines per inch. Each row keeps one string per layer, and the layers are
 * merged so that a character from a lower-numbered layer wins over a later one. ExportTextStream
 * clears one grid per page, fills it, and writes its rows as CR LF lines in the chosen code page,
 * for every page in the range and every copy. ExportText does the same into a file through
 * ZapisSoubor.
 */
#include "report/writers/znakove_pole.h"

#include "report/model/palette.h"
#include "report/model/text_codec.h"
#include "report/render/vystup.h"
#include "report/writers/kodove_stranky.h"
#include "report/writers/zapis_souboru.h"

#include <algorithm>
#include <cmath>

namespace arvelo::report::writers {

namespace {

int Zaokrouhli(double v) {
    // std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(std::lround(v));
}

// Tabs, CR, LF and the other codes below 32 become spaces, so one element can never break a grid
// row or shift its columns.
QString BezRidicichZnaku(QString text) {
    for (QChar& c : text) {
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

// Layers are merged in order, and a later layer fills only the cells still blank. For example,
// layers "AB  " and "xxxxx" merge to "ABxxx". The result is as long as the longest layer.
QString TZnakovyRadek::Slouceny() const {
    QString r;
    for (const QString& vrstva : vrstvy) {
        if (r.size() < vrstva.size())
            r.resize(vrstva.size(), QLatin1Char(' '));
        for (int i = 0; i < vrstva.size(); ++i) {
            if (r[i] == QLatin1Char(' '))
                r[i] = vrstva[i];
        }
    }
    return r;
}

TUmisteniZnaku UmisteniZnaku(const QString& fontName, int size, int style) {
    // A Roman font takes its size from its own body value, whatever size was asked for.
    if (const auto roman = RomanPismo(fontName))
        size = roman->body;
    // Group 0 covers sizes above 10, group 1 covers 9 to 10 and group 2 covers 8 and below. Each
    // group owns 8 layers, one for each of the low three style bits. For example, size 9 with
    // style 1 gives layer 9 and the pitch kZnakuNaPalec[1].
    int skupina = 0;
    if (size <= 8)
        skupina = 2;
    else if (size <= 10)
        skupina = 1;
    return {skupina * 8 + (style & 7), kZnakuNaPalec[static_cast<std::size_t>(skupina)]};
}

// Spacing 1 gives 4 lines per inch and spacing 2 gives 3. Any other value, including an unknown
// one, gives 6.
int RadkuNaPalec(int radkovani) {
    switch (radkovani) {
    case 1:
        return 4;
    case 2:
        return 3;
    default:
        return 6;
    }
}

// A negative count is clamped to an empty grid.
TZnakovePole::TZnakovePole(int pocetRadku) : pocetRadku_(std::max(0, pocetRadku)) {
    radky_.resize(static_cast<std::size_t>(pocetRadku_));
}

void TZnakovePole::Vymaz() {
    // Rows that Vloz added beyond the page are dropped again, and the highest used row is reset to
    // none.
    radky_.assign(static_cast<std::size_t>(pocetRadku_), TZnakovyRadek());
    nejvyssi_ = -1;
}

void TZnakovePole::Vloz(int radek, int vrstva, int sloupec, int sirka, const QString& text,
                        int zarovnani) {
    // Invalid coordinates or a layer out of range are ignored, and so is a width of zero or less.
    if (radek < 0 || vrstva < 0 || vrstva >= kPocetVrstev || sloupec < 0 || sirka <= 0 ||
        sloupec > kPosledniSloupec)
        return;
    QString kus = text;
    int od = sloupec;
    // Alignment 1 is right and 2 is centred; anything else is left. For right alignment with
    // column 10, width 5 and text "ab", the text starts at column 13. Centring a 10-character text
    // in width 4 keeps mid(3, 4).
    if (zarovnani == 1) {
        kus = text.left(sirka);
        od = sloupec + sirka - static_cast<int>(kus.size());
    } else if (zarovnani == 2) {
        if (text.size() > sirka)
            kus = text.mid((text.size() - sirka) / 2, sirka);
        od = sloupec + (sirka - static_cast<int>(kus.size())) / 2;
    } else {
        kus = text.left(sirka);
    }
    // Text beyond the last column is not placed.
    const int konec = std::min(sloupec + sirka, kPosledniSloupec + 1);
    if (od + kus.size() > konec)
        kus.truncate(std::max(0, konec - od));
    // Lines below the page are kept rather than lost: the grid grows.
    if (radek >= PocetRadku())
        radky_.resize(static_cast<std::size_t>(radek) + 1);
    QString& cil = radky_[static_cast<std::size_t>(radek)].vrstvy[static_cast<std::size_t>(vrstva)];
    // The layer string is padded with spaces up to the clipped end, so replace() always has cells
    // to overwrite.
    if (cil.size() < konec)
        cil.resize(konec, QLatin1Char(' '));
    cil.replace(od, kus.size(), kus);
    nejvyssi_ = std::max(nejvyssi_, radek);
}

void TZnakovePole::VlozPrvek(const TVystPrvek& v, int radkuNaPalec) {
    if (v.prvek == nullptr)
        return;
    const TKolbraReportElement& e = *v.prvek;
    // Picture fields and non-text elements give no text.
    const bool obrazekPole = e.Kind == pkPolozka && !v.obrazek.isNull();
    if (!e.IsTextKind() || obrazekPole)
        return;
    const TUmisteniZnaku u = UmisteniZnaku(e.Font.Name, e.Font.Size, e.Font.Style);
    // Positions and widths are divided by 100 and scaled by lines or characters per inch. For
    // example, y = 250 at 6 lines per inch lands on row 15.
    const int radek = Zaokrouhli(v.y * radkuNaPalec / 100.0);
    const int sloupec = Zaokrouhli(v.x * u.cpi / 100.0);
    const int sirka = Zaokrouhli(v.width * u.cpi / 100.0);
    const int zarovnani = e.EffectiveAlignment();
    // A wrapped element writes its lines from prvniRadek to posledniRadek, stopping at the line
    // count, into consecutive rows starting at its own row. Each line is cut to its count of
    // characters.
    if (v.radky) {
        int i = radek;
        for (int r = std::max(0, v.prvniRadek); r <= v.posledniRadek && r < v.radky->Count();
             ++r, ++i) {
            const TRadek& l = v.radky->radky[static_cast<std::size_t>(r)];
            Vloz(i, u.vrstva, sloupec, sirka, BezRidicichZnaku(l.znaky.left(l.count)), zarovnani);
        }
        return;
    }
    Vloz(radek, u.vrstva, sloupec, sirka, BezRidicichZnaku(v.text), zarovnani);
}

int RadkuStrany(const TNastaveniExportu& nastaveni) {
    // Integer division truncates, so any part line left at the bottom of the page is not counted.
    return nastaveni.stranka.VyskaStranky() * RadkuNaPalec(nastaveni.radkovani) / 100;
}

TZnakovePole ZnakovePoleStrany(const TSestVystup& vystup, int index,
                               const TNastaveniExportu& nastaveni) {
    TZnakovePole pole(RadkuStrany(nastaveni));
    // An index out of range yields the empty grid with the page's row count.
    if (index < 0 || index >= vystup.PocetStran())
        return pole;
    const int lpi = RadkuNaPalec(nastaveni.radkovani);
    for (const TVystPrvek& v : vystup.strany[static_cast<std::size_t>(index)].Prvky())
        pole.VlozPrvek(v, lpi);
    return pole;
}

TSestError ExportTextStream(const TSestVystup& vystup, const TNastaveniExportu& nastaveni,
                            QIODevice& vystupni) {
    const TRozsahStran rozsah = RozsahStran(vystup);
    // An empty range writes nothing and still counts as success.
    if (rozsah.Prazdny())
        return TSestError::seOK;
    const int lpi = RadkuNaPalec(nastaveni.radkovani);
    TZnakovePole pole(RadkuStrany(nastaveni));
    // A copy count below 1 still writes the range once.
    for (int kopie = 0; kopie < std::max(1, nastaveni.kopie); ++kopie) {
        for (int s = rozsah.od; s <= rozsah.po; ++s) {
            pole.Vymaz();
            for (const TVystPrvek& v : vystup.strany[static_cast<std::size_t>(s)].Prvky()) {
                pole.VlozPrvek(v, lpi);
                // Cancellation is checked after every element. Whatever was already written stays
                // on the device.
                if (nastaveni.Preruseno())
                    return TSestError::seCancelled;
            }
            // The last page of the range ends with its last used line.
            const int radku = s == rozsah.po ? pole.NejvyssiRadek() + 1 : pole.PocetRadku();
            QByteArray text;
            for (int i = 0; i < radku; ++i) {
                text +=
                    PrevedKodovani(EncodeWindows1250(pole.Radek(i).Slouceny()), nastaveni.jazyk);
                text += "\r\n";
            }
            // A short write is treated as a failure.
            if (vystupni.write(text) != text.size())
                return TSestError::seWriteOutput;
        }
    }
    return TSestError::seOK;
}

TSestError ExportText(const TSestVystup& vystup, const TNastaveniExportu& nastaveni,
                      const QString& soubor) {
    // When the export fails or is cancelled, ZapisSoubor does not commit, so an existing file is
    // left in place.
    return ZapisSoubor(soubor,
                       [&](QIODevice& f) { return ExportTextStream(vystup, nastaveni, f); });
}

} // namespace arvelo::report::writers
