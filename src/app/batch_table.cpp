// The batch mode's group table: the table the result window's "Tabulku" shows,
// as text, CSV or JSON, or through the print and conversion templates of job 3.

#include "app/batch_table.h"

#include "app/batch.h"
#include "app/batch_text.h"
#include "app/main_data.h"
#include "app/prompts.h"
#include "compute/grouping.h"
#include "io/safe_file.h"
#include "views/group_table.h"

#include <QIODevice>
#include <cstdio>

namespace arvelo::app::batch {

namespace {
// Writes one message line to stderr after passing it through withoutControlCharacters.
void chyba(const QString& text) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(withoutControlCharacters(text, true)));
}

// The group table's columns as they are looked up in mtTabulkaData. vypis depends on this order:
// the first two are text fields and the rest, from index 2 on, are currency fields.
const char16_t* const kPole[] = {u"Zkratka",  u"Nazev",    u"NakladyOB",
                                 u"VynosyOB", u"HospVysl", u"ProcentZisk"};

// Builds the whole listing in memory: JSON, CSV, or for any other format the aligned text table.
// The rows follow t.viewIds(), so they come out in the order the caller sorted them.
QString vypis(THlavniData& data, const compute::TNastaveniBehu& n, Format format, int trideni) {
    const ui::TMemTable& t = data.mtTabulkaData;
    // Field indices are resolved once per call, not once per row.
    int f[std::size(kPole)];
    for (std::size_t i = 0; i < std::size(kPole); ++i) {
        f[i] = t.fieldIndex(kPole[i]);
    }
    QString out;
    switch (format) {
    // JSON holds the period, sort entry and three totals, then the "skupiny" array. Amounts are
    // written as strings via toPlainString.
    case Format::Json: {
        out += QStringLiteral("{\n  \"ObdobiText\": ") + jsonText(data.ObdobiText);
        out += QStringLiteral(",\n  \"Trideni\": %1").arg(trideni);
        out += QStringLiteral(",\n  \"SoucetNakladyOB\": ") +
               jsonText(data.SoucetNakladyOB.toPlainString());
        out += QStringLiteral(",\n  \"SoucetVynosyOB\": ") +
               jsonText(data.SoucetVynosyOB.toPlainString());
        out += QStringLiteral(",\n  \"SoucetHospVysl\": ") +
               jsonText(data.SoucetHospVysl.toPlainString());
        out += QStringLiteral(",\n  \"skupiny\": [");
        // prvni puts commas only between elements and marks an empty table.
        bool prvni = true;
        for (const ui::RecId id : t.viewIds()) {
            out += prvni ? QStringLiteral("\n    {") : QStringLiteral(",\n    {");
            prvni = false;
            for (std::size_t i = 0; i < std::size(kPole); ++i) {
                const QString hodnota =
                    i < 2 ? t.textAt(id, f[i]) : t.currencyAt(id, f[i]).toPlainString();
                out += (i ? QStringLiteral(", ") : QString()) +
                       jsonText(QString::fromUtf16(kPole[i])) + QStringLiteral(": ") +
                       jsonText(hodnota);
            }
            out += u'}';
        }
        // With no groups the array closes on the same line as "[]"; otherwise the "]" goes on its
        // own line.
        out += prvni ? QStringLiteral("]\n}\n") : QStringLiteral("\n  ]\n}\n");
        break;
    }
    // CSV uses ';' as separator. The header row holds the field names, text fields go through
    // csvPole, and amounts are written unquoted as plain strings.
    case Format::Csv: {
        QStringList hlavicka;
        for (const char16_t* p : kPole) {
            hlavicka << QString::fromUtf16(p);
        }
        out += hlavicka.join(u';') + u'\n';
        for (const ui::RecId id : t.viewIds()) {
            out += csvPole(t.textAt(id, f[0])) + u';' + csvPole(t.textAt(id, f[1]));
            for (std::size_t i = 2; i < std::size(kPole); ++i) {
                out += u';' + t.currencyAt(id, f[i]).toPlainString();
            }
            out += u'\n';
        }
        break;
    }
    // The text table has fixed columns: abbreviation 12 wide and left-aligned, name cut to 40, and
    // four amounts right-justified in 19 characters each.
    default: {
        const QLocale& loc = data.Formaty().locale();
        // Each amount is formatted with two decimals in the system locale and padded to 19
        // characters.
        const auto castka = [&](Currency c) { return c.format(2, loc).rightJustified(19); };
        out += QStringLiteral("Tabulka skupin");
        if (!data.NazevAgendy.isEmpty()) {
            out += QStringLiteral(" - ") + withoutControlCharacters(data.NazevAgendy);
        }
        out += QStringLiteral("\nObdobí: ") + withoutControlCharacters(data.ObdobiText) + u'\n';
        out += compute::NadpisDruhu(n.DruhSkupiny()) + u'\n';
        out += QStringLiteral("Třídit dle sloupce: ") + views::TextTrideni(trideni) +
               QStringLiteral("\n\n");
        out += QStringLiteral("%1 %2%3%4%5%6\n")
                   .arg(QStringLiteral("Zkratka"), -12)
                   .arg(QStringLiteral("Název"), -40)
                   .arg(QStringLiteral("Náklady (obrat)"), 19)
                   .arg(QStringLiteral("Výnosy (obrat)"), 19)
                   .arg(QStringLiteral("Hosp. výsl. (zisk)"), 19)
                   .arg(QStringLiteral("Marže v %"), 19);
        for (const ui::RecId id : t.viewIds()) {
            out += QStringLiteral("%1 %2")
                       .arg(withoutControlCharacters(t.textAt(id, f[0])), -12)
                       .arg(withoutControlCharacters(t.textAt(id, f[1])).left(40), -40);
            for (std::size_t i = 2; i < std::size(kPole); ++i) {
                out += castka(t.currencyAt(id, f[i]));
            }
            out += u'\n';
        }
        // The width 53 is 12 plus one space plus 40, so the three totals line up under the cost,
        // revenue and result columns. The margin column stays empty.
        out += QStringLiteral("%1").arg(QStringLiteral("Celkové součty:"), -53) +
               castka(data.SoucetNakladyOB) + castka(data.SoucetVynosyOB) +
               castka(data.SoucetHospVysl) + u'\n';
        break;
    }
    }
    return out;
}
} // namespace

// "3" gives 3. Non-numeric text, negative numbers and numbers at or above views::kPocetTrideni
// give -1.
int TrideniZTextu(const QString& text) {
    bool ok = false;
    const int i = text.toInt(&ok);
    return ok && i >= 0 && i < views::kPocetTrideni ? i : -1;
}

int VystupTabulky(THlavniData& data, const TDavka& davka, const compute::TNastaveniBehu& n) {
    // Without table options the sort entry is 0.
    const int trideni = davka.tabulka ? davka.tabulka->trideni : 0;
    views::NaplnitTabulkuSkupin(data);
    views::SetriditTabulkuSkupin(data.mtTabulkaData, trideni);
    // The table is filled and sorted, then positioned at its first record, before any output
    // (workbook, print or text) reads it.
    data.mtTabulkaData.first();
    if (davka.format == Format::Xlsx) {
        return VystupXlsx(data, davka, 3);
    }
    // Printing is chosen by the print format or by a named printer. The copied settings get job 3
    // and the batch's template and output.
    if (davka.format == Format::Tisk || !davka.tisk.tiskarna.isEmpty()) {
        TTiskDavky tisk = davka.tisk;
        tisk.uloha = 3;
        tisk.sablona = davka.sablona;
        tisk.vystup = davka.vystup;
        return TisknoutSestavu(data, tisk);
    }
    const QByteArray obsah = vypis(data, n, davka.format, trideni).toUtf8();
    // An empty output name writes to "-", which the error message below calls standard output.
    io::SafeFile soubor(davka.vystup.isEmpty() ? QStringLiteral("-") : davka.vystup);
    QString chybaZapisu;
    // A short write counts as a failure, and commit runs only after the whole content is written.
    if (!soubor.open(&chybaZapisu) || soubor.device()->write(obsah) != obsah.size() ||
        !soubor.commit(&chybaZapisu)) {
        // Two lines are reported: the target that failed, then the reason returned by open or
        // commit.
        chyba(
            QStringLiteral("Výstup nelze zapsat: %1")
                .arg(davka.vystup.isEmpty() ? QStringLiteral("standardní výstup") : davka.vystup));
        chyba(chybaZapisu);
        return kChybaVystupu;
    }
    return kUspech;
}

} // namespace arvelo::app::batch
