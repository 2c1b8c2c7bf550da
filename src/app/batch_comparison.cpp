/*
 * Builds the batch comparison of one statement line across the groups and writes it out.
 * PripravitPorovnani works out which line was asked for: the result, the "xxxxxx" total, a
 * subtotal key or an account. It checks that line against the group rows in mtObraty to settle its
 * section, then fills mtPorovSkupiny and PorovnaniText through the views functions. VypisPorovnani
 * reads that table and its statistics back as JSON, CSV or aligned text. VystupPorovnani runs the
 * preparation first, so VypisPorovnani and the workbook and print outputs it routes to always see
 * a filled table.
 */
#include "app/batch_comparison.h"

#include "app/batch.h"
#include "app/batch_text.h"
#include "app/main_data.h"
#include "io/safe_file.h"
#include "views/comparison.h"
#include "views/report_lines.h"

#include <QIODevice>
#include <QSet>
#include <cstdio>

namespace arvelo::app::batch {

namespace {
// The line's section where a key names one: from the group rows' accounts.
QSet<int> oddilyUctu(const THlavniData& data, const QString& ucet) {
    // Each visible row matches when its account equals the key, or when one of its KlicSouctu
    // levels 1 to 3 equals it, both case-insensitively. Each match adds section 1 when the row is
    // Nakladovy and 2 otherwise. The set is empty when nothing matches, and it holds both values
    // when the key spans costs and revenues.
    const ui::TMemTable& obraty = data.mtObraty;
    const int fUcet = obraty.fieldIndex(u"Ucet");
    const int fNakladovy = obraty.fieldIndex(u"Nakladovy");
    QSet<int> oddily;
    for (const ui::RecId r : obraty.viewIds()) {
        const QString u = obraty.textAt(r, fUcet);
        bool pod = u.compare(ucet, Qt::CaseInsensitive) == 0;
        // The loop stops at the first level that matches, so a row is counted once.
        for (int n = 1; n <= 3 && !pod; ++n) {
            pod = views::KlicSouctu(u, n).compare(ucet, Qt::CaseInsensitive) == 0;
        }
        if (pod) {
            oddily.insert(obraty.boolAt(r, fNakladovy) ? 1 : 2);
        }
    }
    return oddily;
}

// Takes the name from the first visible row whose account equals the key, case-insensitively;
// gives an empty name when none does.
QString nazevUctu(const THlavniData& data, const QString& ucet) {
    const ui::TMemTable& obraty = data.mtObraty;
    const int fUcet = obraty.fieldIndex(u"Ucet");
    for (const ui::RecId r : obraty.viewIds()) {
        if (obraty.textAt(r, fUcet).compare(ucet, Qt::CaseInsensitive) == 0) {
            return obraty.textAt(r, obraty.fieldIndex(u"Nazev"));
        }
    }
    return QString();
}
} // namespace

bool PripravitPorovnani(THlavniData& data, const compute::TNastaveniBehu& nastaveni,
                        const TPorovnaniDavky& volby, views::TTextyPorovnani* texty,
                        QString* chyba) {
    // The line is copied because "vysledek" and "xxxxxx" rewrite it before it reaches
    // PorovnavanyRadek.
    QString ucet = volby.radek;
    QString nazev;
    int typ = views::RadekUcet;
    int typUctu = volby.typUctu;
    // "vysledek" must match exactly, while "xxxxxx" below is matched case-insensitively. The
    // result line carries no account and always uses the result section, whatever --typ says.
    if (ucet == u"vysledek") {
        ucet.clear();
        nazev = QStringLiteral(">>>");
        typ = views::RadekVysledek;
        typUctu = views::UctyVysledek;
    } else if (ucet.compare(QStringLiteral("xxxxxx"), Qt::CaseInsensitive) == 0) {
        // The key is normalised to lower case. It exists in both sections, so it can't be resolved
        // without --typ, and typUctu 0 fails here.
        ucet = QStringLiteral("xxxxxx");
        if (typUctu == 0) {
            *chyba = QStringLiteral("Řádek xxxxxx je v nákladech i ve výnosech: zadejte --typ "
                                    "naklady nebo --typ vynosy.");
            return false;
        }
        typ = views::RadekSynteticky;
        // Only UctyNakladove gives the costs title; any other nonzero section gets the revenues
        // title.
        nazev = typUctu == views::UctyNakladove ? QStringLiteral("Náklady celkem")
                                                : QStringLiteral("Výnosy celkem");
    } else {
        const QSet<int> oddily = oddilyUctu(data, ucet);
        // A key found nowhere fails, and so does a key missing from the section given by --typ.
        // For example, a key found only among costs (set {1}) with --typ vynosy (2) is reported as
        // not in the statement.
        if (oddily.isEmpty() || (typUctu != 0 && !oddily.contains(typUctu))) {
            *chyba = QStringLiteral("Řádek %1 v sestavě není.").arg(volby.radek);
            return false;
        }
        // Without --typ, a key found in both sections is ambiguous and is refused.
        if (typUctu == 0 && oddily.size() > 1) {
            *chyba = QStringLiteral("Řádek %1 je v nákladech i ve výnosech: zadejte --typ naklady "
                                    "nebo --typ vynosy.")
                         .arg(volby.radek);
            return false;
        }
        if (typUctu == 0) {
            // Without --typ, the only section found becomes the line's section.
            typUctu = *oddily.begin();
        }
        // A key such as 518xxx is a subtotal; anything else an account with its name.
        if (!ucet.contains(u'x', Qt::CaseInsensitive)) {
            // A name is looked up only by exact account; an account absent from the rows gets an
            // empty name.
            nazev = nazevUctu(data, ucet);
        } else {
            typ = views::RadekSynteticky;
        }
    }
    std::optional<views::TPorovnavanyRadek> radek =
        views::PorovnavanyRadek(ucet, nazev, typUctu, typ);
    // PorovnavanyRadek can refuse the combination; that is reported as a line that cannot be
    // compared.
    if (!radek) {
        *chyba = QStringLiteral("Řádek %1 nelze porovnat.").arg(volby.radek);
        return false;
    }
    // The section restriction is applied only to account lines, and only when the user gave --typ;
    // a section inferred above leaves jenOddil untouched.
    if (radek->druh == views::DruhPorovnani::Ucet && volby.typUctu != 0) {
        radek->jenOddil = volby.typUctu;
    }
    *texty = views::TextyPorovnani(QStringLiteral("Porovnání"), *radek, nastaveni.DruhSkupiny());
    // This title is what VypisPorovnani prints as PorovnaniText.
    data.PorovnaniText = texty->titulek;
    // Every line exists in the detailed display, as in the batch statement.
    views::NaplnitPorovnani(data, *radek, 0);
    views::SpocitatStatistiku(data.mtPorovSkupiny);
    // Leaves the filled table positioned on its first row.
    data.mtPorovSkupiny.first();
    return true;
}

QString VypisPorovnani(THlavniData& data, const views::TTextyPorovnani& texty,
                       FormatPorovnani format) {
    ui::TMemTable& t = data.mtPorovSkupiny;
    // The statistics hold the group count, the highest and lowest groups with their abbreviations,
    // the sum and the average.
    const views::TStatistikaPorovnani st = views::SpocitatStatistiku(t);
    const int fZkratka = t.fieldIndex(u"Zkratka");
    const int fNazev = t.fieldIndex(u"Nazev");
    const int fCastka = t.fieldIndex(u"Castka");
    const int fPoradi = t.fieldIndex(u"Poradi");
    const QLocale& locale = data.Formaty().locale();
    QString out;
    switch (format) {
    case FormatPorovnani::Json: {
        // Texts go through jsonText. Amounts are written as JSON strings of their plain form, so
        // no precision is lost, while the rank is a bare number.
        out += QStringLiteral("{\n  \"PorovnaniText\": ") + jsonText(data.PorovnaniText) +
               QStringLiteral(",\n  \"ObdobiText\": ") + jsonText(data.ObdobiText) +
               QStringLiteral(",\n  \"Skupiny\": [");
        bool prvni = true;
        for (const ui::RecId id : t.viewIds()) {
            // A comma goes before every element except the first.
            out += prvni ? QStringLiteral("\n") : QStringLiteral(",\n");
            prvni = false;
            out += QStringLiteral("    {\"Poradi\": %1, \"Zkratka\": %2, \"Nazev\": %3, "
                                  "\"Castka\": %4}")
                       .arg(QString::number(t.intAt(id, fPoradi)), jsonText(t.textAt(id, fZkratka)),
                            jsonText(t.textAt(id, fNazev)),
                            jsonText(t.currencyAt(id, fCastka).toPlainString()));
        }
        // With no rows the list closes as "[]" on the same line; otherwise on its own indented
        // line.
        out += prvni ? QStringLiteral("],\n") : QStringLiteral("\n  ],\n");
        // Highest and lowest become null when there are no groups.
        const auto skupina = [&](const QString& zkratka, Currency castka) {
            return st.pocet == 0 ? QStringLiteral("null")
                                 : QStringLiteral("{\"Zkratka\": %1, \"Castka\": %2}")
                                       .arg(jsonText(zkratka), jsonText(castka.toPlainString()));
        };
        out += QStringLiteral("  \"Nejvyssi\": ") + skupina(st.nejvyssiZkratka, st.nejvyssi) +
               QStringLiteral(",\n  \"Nejnizsi\": ") + skupina(st.nejnizsiZkratka, st.nejnizsi) +
               QStringLiteral(",\n  \"Soucet\": ") + jsonText(st.soucet.toPlainString()) +
               QStringLiteral(",\n  \"Prumer\": ") + jsonText(st.prumer.toPlainString()) +
               QStringLiteral("\n}\n");
        break;
    }
    case FormatPorovnani::Csv: {
        // The ranked rows, then the statistics with their caption in the rank column.
        out += QStringLiteral("Poradi;Zkratka;Nazev;Castka\n");
        for (const ui::RecId id : t.viewIds()) {
            out += QString::number(t.intAt(id, fPoradi)) + u';' + csvPole(t.textAt(id, fZkratka)) +
                   u';' + csvPole(t.textAt(id, fNazev)) + u';' +
                   t.currencyAt(id, fCastka).toPlainString() + u'\n';
        }
        // The highest and lowest rows are left out when there are no groups; the sum and the
        // average are always written. The abbreviation goes in the Zkratka column, and Nazev stays
        // empty.
        if (st.pocet > 0) {
            out += QStringLiteral("Nejvyssi;") + csvPole(st.nejvyssiZkratka) + u';' + u';' +
                   st.nejvyssi.toPlainString() + u'\n';
            out += QStringLiteral("Nejnizsi;") + csvPole(st.nejnizsiZkratka) + u';' + u';' +
                   st.nejnizsi.toPlainString() + u'\n';
        }
        out += QStringLiteral("Soucet;;;") + st.soucet.toPlainString() + u'\n';
        out += QStringLiteral("Prumer;;;") + st.prumer.toPlainString() + u'\n';
        break;
    }
    case FormatPorovnani::Text: {
        // An unsplit report has no grouping noun: its captions start with "s nejvyšším".
        const auto popis = [](const QString& text) {
            // Trims the caption and upper-cases its first character.
            QString t = text.trimmed();
            if (!t.isEmpty()) {
                t[0] = t[0].toUpper();
            }
            return t;
        };
        out += cisty(data.PorovnaniText) + u'\n';
        if (!data.ObdobiText.isEmpty()) {
            out += cisty(data.ObdobiText) + u'\n';
        }
        out += texty.legenda + QStringLiteral("\n\n");
        // Positive widths right-align and negative widths left-align. The name is cut to 40
        // characters below so that a long name can't shift the amount column.
        out += QStringLiteral("%1  %2  %3  %4\n")
                   .arg(QStringLiteral("Pořadí"), 6)
                   .arg(QStringLiteral("Zkratka"), -10)
                   .arg(QStringLiteral("Název"), -40)
                   .arg(texty.sloupec.trimmed(), 20);
        for (const ui::RecId id : t.viewIds()) {
            out += QStringLiteral("%1  %2  %3  %4\n")
                       .arg(t.intAt(id, fPoradi), 6)
                       .arg(cisty(t.textAt(id, fZkratka)), -10)
                       .arg(cisty(t.textAt(id, fNazev)).left(40), -40)
                       .arg(t.currencyAt(id, fCastka).format(2, locale), 20);
        }
        // The label width of 60 equals 6+2+10+2+40, the rank, abbreviation and name columns with
        // their gaps. After the two spaces the total therefore lines up under the amounts.
        out += QStringLiteral("%1  %2\n")
                   .arg(QStringLiteral("Celkový součet:"), -60)
                   .arg(st.soucet.format(2, locale), 20);
        out += QStringLiteral("\nStatistika\n");
        if (st.pocet > 0) {
            out += QStringLiteral("%1: %2 %3\n")
                       .arg(popis(texty.nejvyssi), cisty(st.nejvyssiZkratka),
                            st.nejvyssi.format(2, locale));
            out += QStringLiteral("%1: %2 %3\n")
                       .arg(popis(texty.nejnizsi), cisty(st.nejnizsiZkratka),
                            st.nejnizsi.format(2, locale));
        }
        // The average is printed even with no groups; the highest and lowest are not.
        out += QStringLiteral("%1: %2\n").arg(popis(texty.prumer), st.prumer.format(2, locale));
        break;
    }
    }
    return out;
}

int VystupPorovnani(THlavniData& data, const compute::TNastaveniBehu& nastaveni,
                    const TDavka& davka) {
    QString chyba;
    views::TTextyPorovnani texty;
    // Requires davka.porovnani to be set, because it is dereferenced without a check.
    if (!PripravitPorovnani(data, nastaveni, *davka.porovnani, &texty, &chyba)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(chyba));
        return kSelhani;
    }
    if (davka.format == Format::Xlsx) {
        // Job 4 selects the comparison's conversion template and data.
        return VystupXlsx(data, davka, 4);
    }
    // A named printer sends the comparison through the report engine even when a text format was
    // asked for. The batch template and output are copied into the print job for job 4.
    if (davka.format == Format::Tisk || !davka.tisk.tiskarna.isEmpty()) {
        TTiskDavky tisk = davka.tisk;
        tisk.sablona = davka.sablona;
        tisk.vystup = davka.vystup;
        tisk.uloha = 4;
        return TisknoutSestavu(data, tisk);
    }
    // Json and Csv map directly; every other format reaching here is written as text.
    const FormatPorovnani format = davka.format == Format::Json  ? FormatPorovnani::Json
                                   : davka.format == Format::Csv ? FormatPorovnani::Csv
                                                                 : FormatPorovnani::Text;
    const QByteArray obsah = VypisPorovnani(data, texty, format).toUtf8();
    // A file replaces the old one only when written whole.
    io::SafeFile soubor(davka.vystup.isEmpty() ? QStringLiteral("-") : davka.vystup);
    QString chybaZapisu;
    // A short write counts as a failure, and the failed test keeps commit from being called.
    if (!soubor.open(&chybaZapisu) || soubor.device()->write(obsah) != obsah.size() ||
        !soubor.commit(&chybaZapisu)) {
        std::fprintf(
            stderr, "%s\n%s\n",
            qUtf8Printable(QStringLiteral("Výstup nelze zapsat: %1")
                               .arg(davka.vystup.isEmpty() ? QStringLiteral("standardní výstup")
                                                           : davka.vystup)),
            qUtf8Printable(chybaZapisu));
        return kChybaVystupu;
    }
    return kUspech;
}

} // namespace arvelo::app::batch
