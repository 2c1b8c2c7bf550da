/*
 * Lists the journal movements behind one statement line of one group for batch output. VypisPohybu
 * picks the group from mtSkupiny and checks the line against that group's rows in mtObraty to
 * settle its section. It then has TNacitaniPohybu load the movements into mtDenik and formats
 * mtDenik's rows with the MD/D totals as JSON, CSV or text. The heading is also stored in
 * data.PohybyText. hodnota turns journal fields into text for the JSON and CSV outputs.
 */
#include "app/batch_movements.h"

#include "app/batch_text.h"
#include "app/main_data.h"
#include "host/day_date.h"
#include "views/income_window.h"
#include "views/movements.h"

#include <QSet>

namespace arvelo::app::batch {

namespace {
// A journal field as machine-readable text: amounts exact, dates ISO.
QString hodnota(const ui::TMemTable& t, ui::RecId id, int pole) {
    // Amounts use their plain form, and dates use ISO format, with a day value of 0 giving an
    // empty string. Every other type uses the variant's own text.
    const host::Variant& v = t.valueAt(id, pole);
    switch (t.fields()[std::size_t(pole)].type) {
    case host::FieldType::Amount:
        return v.toCurrency().toPlainString();
    case host::FieldType::Date:
        return v.toDate() == 0 ? QString() : daydate::toDate(v.toDate()).toString(Qt::ISODate);
    default:
        return v.toString();
    }
}
} // namespace

// The match is exact and case-sensitive, so "Naklady" gives 0.
int TypZTextu(const QString& text) {
    if (text == u"naklady") {
        return 1;
    }
    if (text == u"vynosy") {
        return 2;
    }
    return 0;
}

std::optional<QString> VypisPohybu(THlavniData& data, const compute::TNastaveniBehu& nastaveni,
                                   const TPohybyDavky& volby, FormatPohybu format, QString* chyba) {
    // The statement counts as split into groups when DruhSkupiny is 0 or more.
    const bool rozdelena = nastaveni.DruhSkupiny() >= 0;
    ui::TMemTable& skupiny = data.mtSkupiny;
    const int sZkratka = skupiny.fieldIndex(u"Zkratka");
    ui::RecId skupina = ui::NoRecord;
    if (volby.skupina) {
        // A given key is looked up through the Zkratka index; a key not found leaves NoRecord and
        // fails below.
        skupina = skupiny.find(skupiny.indexNumber(u"Zkratka"), {host::Variant(*volby.skupina)});
    } else if (!rozdelena || skupiny.recordCount() == 1) {
        // An unsplit statement, or one with a single group, uses its first visible group row. An
        // empty table leaves NoRecord.
        skupina = skupiny.recordCount() > 0 ? skupiny.viewIds().front() : ui::NoRecord;
    } else {
        *chyba = QStringLiteral("Sestava je rozdělena: zadejte skupinu volbou --skupina.");
        return std::nullopt;
    }
    if (skupina == ui::NoRecord) {
        *chyba =
            QStringLiteral("Skupina %1 v sestavě není.").arg(volby.skupina.value_or(QString()));
        return std::nullopt;
    }
    const QString zkratka = skupiny.textAt(skupina, sZkratka);

    // The line: the result, or the accounts under the key of one section.
    QString ucet = volby.ucet;
    int typ = volby.typUctu;
    if (ucet == u"vysledek") {
        ucet.clear();
        // The result line has no account and uses type 3, so it skips the section check below.
        typ = 3;
    } else {
        // A mask ending in "*" matches accounts by prefix; any other mask must equal the account,
        // case-insensitively. An empty mask matches every row of the group.
        const QString maska = views::MaskaUctu(ucet);
        const QString zacatek = maska.endsWith(u'*') ? maska.chopped(1) : maska;
        const ui::TMemTable& obraty = data.mtObraty;
        QSet<int> oddily;
        for (const ui::RecId r :
             obraty.findAll(obraty.indexNumber(u"Zkratka"), std::vector<host::Variant>{zkratka})) {
            const QString u = obraty.textAt(r, obraty.fieldIndex(u"Ucet"));
            const bool pod = maska.endsWith(u'*') ? u.startsWith(zacatek, Qt::CaseInsensitive)
                                                  : u.compare(maska, Qt::CaseInsensitive) == 0;
            if (maska.isEmpty() || pod) {
                oddily.insert(obraty.boolAt(r, obraty.fieldIndex(u"Nakladovy")) ? 1 : 2);
            }
        }
        // Without --typ, a single section found becomes the line's type.
        if (typ == 0 && oddily.size() == 1) {
            typ = *oddily.begin();
        }
        if (typ == 0 && oddily.size() > 1) {
            *chyba = QStringLiteral("Řádek %1 je v nákladech i ve výnosech: zadejte --typ naklady "
                                    "nebo --typ vynosy.")
                         .arg(volby.ucet);
            return std::nullopt;
        }
        // This fails when no row matched, since typ is still 0, or when --typ names a section the
        // line lacks in this group.
        if (typ == 0 || !oddily.contains(typ)) {
            *chyba =
                QStringLiteral("Řádek %1 ve skupině %2 v sestavě není.").arg(volby.ucet, zkratka);
            return std::nullopt;
        }
    }

    views::TNacitaniPohybu nacitani(data, nastaveni);
    // Nacist fills mtDenik, which the output below reads, together with the sums returned by
    // Soucty.
    if (!nacitani.Nacist(zkratka, ucet, typ)) {
        *chyba = QStringLiteral("Pohyby se nepodařilo načíst.");
        return std::nullopt;
    }
    const views::TSouctyPohybu& s = nacitani.Soucty();
    // The line's turnover as the statement shows it.
    const Currency obrat = typ == 1 ? s.md - s.d : s.d - s.md;
    QString nadpis = QStringLiteral("Pohyby ") + views::PriponaRadku(ucet, typ);
    // The group's key and name are added to the heading only when the statement is split.
    if (rozdelena) {
        nadpis += QStringLiteral(" za ") + zkratka + QStringLiteral(" - ") +
                  skupiny.textAt(skupina, skupiny.fieldIndex(u"Nazev"));
    }
    data.PohybyText = nadpis;

    const ui::TMemTable& d = data.mtDenik;
    QString out;
    switch (format) {
    case FormatPohybu::Json: {
        // Each .arg call fills the lowest unfilled placeholders: the first fills %1 to %3, the
        // next %4, the last %5 to %7.
        out += QStringLiteral("{\n  \"PohybyText\": %1,\n  \"Skupina\": %2,\n  \"Ucet\": %3,\n"
                              "  \"TypUctu\": %4,\n  \"SoucetMD\": %5,\n  \"SoucetD\": %6,\n"
                              "  \"Obrat\": %7,\n  \"Radky\": [")
                   .arg(jsonText(nadpis), jsonText(zkratka), jsonText(ucet))
                   .arg(typ)
                   .arg(jsonText(s.md.toPlainString()), jsonText(s.d.toPlainString()),
                        jsonText(obrat.toPlainString()));
        bool prvni = true;
        for (const ui::RecId id : d.viewIds()) {
            out += prvni ? QStringLiteral("\n    {") : QStringLiteral(",\n    {");
            prvni = false;
            // Every journal field is written in table order; integers become JSON numbers and all
            // others JSON strings.
            for (int f = 0; f < d.fieldCount(); ++f) {
                const host::FieldType t = d.fields()[std::size_t(f)].type;
                const QString v = hodnota(d, id, f);
                out += (f ? QStringLiteral(", ") : QString()) +
                       jsonText(d.fields()[std::size_t(f)].name) + QStringLiteral(": ") +
                       (t == host::FieldType::Integer ? QString::number(d.valueAt(id, f).toInt())
                                                      : jsonText(v));
            }
            out += u'}';
        }
        out += QStringLiteral("\n  ]\n}\n");
        break;
    }
    case FormatPohybu::Csv: {
        QStringList hlavicka;
        for (const ui::TMemField& f : d.fields()) {
            hlavicka << f.name;
        }
        // Header names are written as they are, while the values go through csvPole.
        out += hlavicka.join(u';') + u'\n';
        for (const ui::RecId id : d.viewIds()) {
            QStringList radek;
            for (int f = 0; f < d.fieldCount(); ++f) {
                radek << csvPole(hodnota(d, id, f));
            }
            out += radek.join(u';') + u'\n';
        }
        break;
    }
    case FormatPohybu::Text: {
        const QLocale& l = data.Formaty().locale();
        out += nadpis + u'\n';
        for (const ui::RecId id : d.viewIds()) {
            const auto pole = [&](const char16_t* n) { return d.valueAt(id, d.fieldIndex(n)); };
            // Fixed widths keep the columns aligned: date left in 10, accounts right in 6, amount
            // right in 16, document left in 10, source left in 2. The description is left unpadded
            // at the end.
            out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                       .arg(data.Formaty().dateText(daydate::toDate(pole(u"Datum").toDate())), -10)
                       .arg(pole(u"UcMD").toString(), 6)
                       .arg(pole(u"UcD").toString(), 6)
                       .arg(pole(u"Castka").toCurrency().format(2, l), 16)
                       .arg(pole(u"Doklad").toString(), -10)
                       .arg(pole(u"Zdroj").toString(), -2)
                       .arg(pole(u"Popis").toString());
        }
        out += QStringLiteral("Součet MD: %1\nSoučet D:  %2\nObrat:     %3\n")
                   .arg(s.md.format(2, l), s.d.format(2, l), obrat.format(2, l));
        break;
    }
    }
    return out;
}

} // namespace arvelo::app::batch
