/*
 * Finds and rewrites the cell references inside the text of A1-style formulas. PrevestOdkazy walks
 * the formula once and copies string literals, error constants, bracketed parts and other text
 * unchanged. Each reference it recognises, together with its sheet prefix, goes to a callback that
 * may change it before TOdkaz::text writes it back. cistOdkaz reads a single reference or a range
 * from one or two sides read by cistCast. PosunoutVzorec uses the walk to move relative parts by
 * an offset, and PrefixListu quotes a sheet name when it has to be quoted.
 */
#include "ui/xlsx_references.h"

namespace arvelo::ui::xlsx {

namespace {

bool jePismeno(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool jeCislice(QChar c) {
    return c >= u'0' && c <= u'9';
}
// Characters that continue a name: a reference never starts or ends next to one.
bool jeZnakJmena(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\';
}

// One side of a reference: "$C$12", "C12", "$12" (row), "C" (column).
struct TCast {
    enum class Druh { Bunka, Radek, Sloupec } druh = Druh::Bunka;
    int sloupec = 0, radek = 0;
    bool absSloupec = false, absRadek = false;
};

// Reads one side starting at pos: an optional "$", at most three letters, a "$" allowed only after
// letters, then digits. "$C$12" gives column 3 and row 12, both absolute, as Bunka; "$12" gives an
// absolute Radek; "C" gives Sloupec. The read fails when nothing is read, when the column is 0 or
// above kMaxSloupec, when the row falls outside 1..kMaxRadek, or for "C$" with no digits after it.
bool cistCast(QStringView f, qsizetype pos, TCast* cast, qsizetype* konec) {
    const qsizetype n = f.size();
    qsizetype i = pos;
    const bool abs1 = i < n && f[i] == u'$';
    if (abs1) {
        ++i;
    }
    const qsizetype zacatekPismen = i;
    while (i < n && jePismeno(f[i])) {
        ++i;
    }
    const qsizetype pocetPismen = i - zacatekPismen;
    bool abs2 = false;
    if (pocetPismen > 0 && i < n && f[i] == u'$') {
        abs2 = true;
        ++i;
    }
    const qsizetype zacatekCislic = i;
    while (i < n && jeCislice(f[i])) {
        ++i;
    }
    const qsizetype pocetCislic = i - zacatekCislic;
    // More than three letters cannot form a column, so a word such as "ABCD1" is left as a name.
    if (pocetPismen > 3 || (pocetPismen == 0 && pocetCislic == 0)) {
        return false;
    }
    if (pocetPismen > 0) {
        cast->sloupec = CisloSloupce(f.mid(zacatekPismen, pocetPismen));
        if (cast->sloupec == 0) {
            return false;
        }
        cast->absSloupec = abs1;
    }
    if (pocetCislic > 0) {
        bool ok = false;
        cast->radek = f.mid(zacatekCislic, pocetCislic).toInt(&ok);
        if (!ok || cast->radek < 1 || cast->radek > kMaxRadek) {
            return false;
        }
        // When there are no letters, the leading "$" belongs to the row, as in "$12".
        cast->absRadek = pocetPismen > 0 ? abs2 : abs1;
    } else if (abs2) {
        return false;
    }
    cast->druh = pocetPismen == 0   ? TCast::Druh::Radek
                 : pocetCislic == 0 ? TCast::Druh::Sloupec
                                    : TCast::Druh::Bunka;
    *konec = i;
    return true;
}

bool cistOdkaz(QStringView f, qsizetype pos, TOdkaz* odkaz, qsizetype* konec) {
    TCast a;
    qsizetype i = 0;
    if (!cistCast(f, pos, &a, &i)) {
        return false;
    }
    // A second side is taken only when it has the same kind as the first. Otherwise the colon
    // stays unread and the first side stands alone.
    TCast b = a;
    bool oblast = false;
    if (i < f.size() && f[i] == u':') {
        qsizetype j = 0;
        if (cistCast(f, i + 1, &b, &j) && b.druh == a.druh) {
            oblast = true;
            i = j;
        }
    }
    // A following name character, "(", "!" or "$" shows that the text is part of a longer name, a
    // function call or a sheet prefix. For example, "LOG10(" reads LOG10 as a cell but is rejected
    // here.
    if (i < f.size() && (jeZnakJmena(f[i]) || f[i] == u'(' || f[i] == u'!' || f[i] == u'$')) {
        return false;
    }
    switch (a.druh) {
    case TCast::Druh::Bunka:
        odkaz->druh = oblast ? TOdkaz::Druh::Oblast : TOdkaz::Druh::Bunka;
        break;
    case TCast::Druh::Radek:
        if (!oblast) {
            return false; // a number
        }
        odkaz->druh = TOdkaz::Druh::Radky;
        break;
    case TCast::Druh::Sloupec:
        if (!oblast) {
            return false; // a name
        }
        odkaz->druh = TOdkaz::Druh::Sloupce;
        break;
    }
    odkaz->sloupec1 = a.sloupec;
    odkaz->radek1 = a.radek;
    odkaz->absSloupec1 = a.absSloupec;
    odkaz->absRadek1 = a.absRadek;
    odkaz->sloupec2 = b.sloupec;
    odkaz->radek2 = b.radek;
    odkaz->absSloupec2 = b.absSloupec;
    odkaz->absRadek2 = b.absRadek;
    *konec = i;
    return true;
}

QString textBunky(int sloupec, int radek, bool absS, bool absR) {
    return (absS ? QStringLiteral("$") : QString()) + PismenaSloupce(sloupec) +
           (absR ? QStringLiteral("$") : QString()) + QString::number(radek);
}

} // namespace

// Base 26 with no zero digit: "AB" gives 1 × 26 + 2 = 28. Empty text, more than three letters, a
// non-letter or a result above kMaxSloupec all give 0, which callers treat as "not a column".
int CisloSloupce(QStringView pismena) {
    if (pismena.isEmpty() || pismena.size() > 3) {
        return 0;
    }
    int c = 0;
    for (const QChar ch : pismena) {
        if (!jePismeno(ch)) {
            return 0;
        }
        c = c * 26 + (ch.toUpper().unicode() - u'A' + 1);
    }
    return c <= kMaxSloupec ? c : 0;
}

// The inverse of CisloSloupce. For 28: (27 % 26) = 1 gives "B", then 27 / 26 = 1 and (0 % 26) = 0
// gives "A", so the result is "AB". Zero or a negative number gives empty text.
QString PismenaSloupce(int sloupec) {
    QString s;
    while (sloupec > 0) {
        const int zbytek = (sloupec - 1) % 26;
        s.prepend(QChar(u'A' + zbytek));
        sloupec = (sloupec - 1) / 26;
    }
    return s;
}

QString AdresaBunky(int sloupec, int radek) {
    return PismenaSloupce(sloupec) + QString::number(radek);
}

// Accepts only a whole single-cell address such as "B7" or "$B$7". The dollar signs are read and
// then dropped.
bool CistAdresu(QStringView text, int* sloupec, int* radek) {
    TCast c;
    qsizetype konec = 0;
    if (!cistCast(text, 0, &c, &konec) || konec != text.size() || c.druh != TCast::Druh::Bunka) {
        return false;
    }
    *sloupec = c.sloupec;
    *radek = c.radek;
    return true;
}

// Strips the surrounding apostrophes and turns each doubled apostrophe into one, so "'A''B'"
// becomes "A'B".
QString TOdkaz::nazevListu() const {
    if (list.size() >= 2 && list.startsWith(u'\'') && list.endsWith(u'\'')) {
        QString s = list.mid(1, list.size() - 2);
        s.replace(QStringLiteral("''"), QStringLiteral("'"));
        return s;
    }
    return list;
}

// The sheet prefix is written exactly as stored, quotes included, so an unchanged reference comes
// back as it was read.
QString TOdkaz::text() const {
    QString s = list.isEmpty() ? QString() : list + u'!';
    const auto radek = [](int r, bool abs) {
        return (abs ? QStringLiteral("$") : QString()) + QString::number(r);
    };
    const auto sloupec = [](int c, bool abs) {
        return (abs ? QStringLiteral("$") : QString()) + PismenaSloupce(c);
    };
    switch (druh) {
    case Druh::Bunka:
        return s + textBunky(sloupec1, radek1, absSloupec1, absRadek1);
    case Druh::Oblast:
        return s + textBunky(sloupec1, radek1, absSloupec1, absRadek1) + u':' +
               textBunky(sloupec2, radek2, absSloupec2, absRadek2);
    case Druh::Radky:
        return s + radek(radek1, absRadek1) + u':' + radek(radek2, absRadek2);
    case Druh::Sloupce:
        return s + sloupec(sloupec1, absSloupec1) + u':' + sloupec(sloupec2, absSloupec2);
    }
    return s;
}

// predJmeno keeps a reference from being read inside a longer name, such as just after a table
// name and its column brackets. externi holds for exactly one following reference.
QString PrevestOdkazy(QStringView f, const std::function<void(TOdkaz&)>& prevod) {
    QString out;
    out.reserve(f.size() + 16);
    const qsizetype n = f.size();
    qsizetype i = 0;
    bool predJmeno = false; // the previous character continues a name
    bool externi = false;   // the next reference points into another workbook

    const auto vydatOdkaz = [&](const QString& list, qsizetype pos) -> bool {
        TOdkaz odkaz;
        qsizetype konec = 0;
        if (!cistOdkaz(f, pos, &odkaz, &konec)) {
            return false;
        }
        odkaz.list = list;
        if (externi) {
            // A reference into another workbook is copied as read and never passed to the
            // callback.
            out += f.mid(i, konec - i);
        } else {
            prevod(odkaz);
            out += odkaz.text();
        }
        externi = false;
        i = konec;
        predJmeno = false;
        return true;
    };

    while (i < n) {
        const QChar c = f[i];
        // A string literal is copied whole, with any doubled quote kept inside it. An unterminated
        // literal runs to the end of the formula.
        if (c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (f[j] == u'"') {
                    if (j + 1 < n && f[j + 1] == u'"') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = std::min(j + 1, n);
            out += f.mid(i, j - i);
            i = j;
            predJmeno = false;
            continue;
        }
        // Error constants such as "#REF!" or "#N/A" are copied whole, so their letters are never
        // read as references.
        if (c == u'#') {
            qsizetype j = i + 1;
            while (j < n && (f[j].isLetterOrNumber() || f[j] == u'/')) {
                ++j;
            }
            if (j < n && (f[j] == u'!' || f[j] == u'?')) {
                ++j;
            }
            out += f.mid(i, j - i);
            i = j;
            predJmeno = false;
            continue;
        }
        // Nested brackets are matched by depth. An unclosed bracket runs to the end of the
        // formula.
        if (c == u'[') {
            qsizetype j = i;
            int hloubka = 0;
            while (j < n) {
                if (f[j] == u'[') {
                    ++hloubka;
                } else if (f[j] == u']' && --hloubka == 0) {
                    break;
                }
                ++j;
            }
            j = std::min(j + 1, n);
            // "[1]List!A1" leads into another workbook; "Tabulka[Sloupec]" is a table column.
            externi = !predJmeno;
            out += f.mid(i, j - i);
            i = j;
            predJmeno = true;
            if (externi) {
                predJmeno = false;
            }
            continue;
        }
        if (c == u'\'') {
            qsizetype j = i + 1;
            while (j < n) {
                if (f[j] == u'\'') {
                    if (j + 1 < n && f[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // A quoted name followed by "!" is a sheet prefix and is kept with its quotes. When no
            // reference follows it, the quoted text is copied as plain text.
            if (j + 1 < n && f[j + 1] == u'!') {
                const QString list = f.mid(i, j + 1 - i).toString();
                const qsizetype zacatek = i;
                if (vydatOdkaz(list, j + 2)) {
                    continue;
                }
                i = zacatek;
            }
            j = std::min(j + 1, n);
            out += f.mid(i, j - i);
            i = j;
            predJmeno = false;
            continue;
        }
        // A run of letters, digits, "_" and "." can be a sheet name before "!", a reference, or a
        // name or number copied whole. In "List1!B2", the prefix is "List1" and B2 goes to the
        // callback; "SUM" fails to read as a reference and is copied.
        if (!predJmeno &&
            (c == u'$' || jePismeno(c) || jeCislice(c) || c == u'_' || c.isLetter())) {
            qsizetype j = i;
            while (j < n && (f[j].isLetterOrNumber() || f[j] == u'_' || f[j] == u'.')) {
                ++j;
            }
            if (j > i && j < n && f[j] == u'!') {
                const QString list = f.mid(i, j - i).toString();
                if (vydatOdkaz(list, j + 1)) {
                    continue;
                }
                // A prefix with no valid reference after it is copied together with its "!".
                out += f.mid(i, j + 1 - i);
                i = j + 1;
                predJmeno = false;
                continue;
            }
            // A lone "12" fails here because a single row side is a number, while "1:3" reads as a
            // row range.
            if (vydatOdkaz(QString(), i)) {
                continue;
            }
            if (j == i) {
                j = i + 1; // a lone "$"
            }
            out += f.mid(i, j - i);
            i = j;
            predJmeno = true;
            externi = false;
            continue;
        }
        // Every other character, such as an operator, separator or space, is copied, and predJmeno
        // records whether that character continues a name.
        out += c;
        predJmeno = jeZnakJmena(c);
        ++i;
    }
    return out;
}

// Only relative parts move, and absolute parts stay. For example, "A1+$B$2" moved by 3 rows
// becomes "A4+$B$2". Row ranges move only their rows and column ranges only their columns. A
// single cell moves only its first side, because the second side is not written for it.
QString PosunoutVzorec(QStringView vzorec, int radky, int sloupce) {
    return PrevestOdkazy(vzorec, [&](TOdkaz& o) {
        const bool radkyPosun = o.druh != TOdkaz::Druh::Sloupce;
        const bool sloupcePosun = o.druh != TOdkaz::Druh::Radky;
        if (radkyPosun) {
            if (!o.absRadek1) {
                o.radek1 += radky;
            }
            if (!o.absRadek2 && o.druh != TOdkaz::Druh::Bunka) {
                o.radek2 += radky;
            }
        }
        if (sloupcePosun) {
            if (!o.absSloupec1) {
                o.sloupec1 += sloupce;
            }
            if (!o.absSloupec2 && o.druh != TOdkaz::Druh::Bunka) {
                o.sloupec2 += sloupce;
            }
        }
    });
}

// A name made only of letters, digits and "_", not starting with a digit and not itself a cell
// address, is returned bare. Any other name is quoted, with its apostrophes doubled: "Data" stays
// "Data", "A1" becomes "'A1'", and "Můj list" becomes "'Můj list'".
QString PrefixListu(const QString& nazev) {
    bool prosty = !nazev.isEmpty() && !jeCislice(nazev.front());
    for (const QChar c : nazev) {
        if (!c.isLetterOrNumber() && c != u'_') {
            prosty = false;
        }
    }
    int s = 0, r = 0;
    if (prosty && !CistAdresu(nazev, &s, &r)) {
        return nazev;
    }
    QString q = nazev;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

} // namespace arvelo::ui::xlsx
