// arvelo-doklad: the source document behind a journal line, as text, in its
// view window or as a picture of that window.

#include "app/locale_format.h"
#include "app/main_data.h"
#include "app/qt_prompts.h"
#include "documents/document_window.h"
#include "documents/source_document.h"
#include "documents/texts_window.h"
#include "host/host_paths.h"
#include "host/host_table.h"
#include "io/safe_file.h"

#include <QApplication>
#include <QPixmap>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace arvelo;

// Process exit codes: usage() returns BadArguments, main returns NotFound when a document or
// journal line cannot be loaded and CannotWrite when a picture cannot be saved.
enum Exit { Ok = 0, NotFound = 1, BadArguments = 2, CannotWrite = 3 };

// Writes the text as UTF-8 bytes plus a newline, with no conversion to the console's encoding, so
// the Czech output reaches a pipe byte for byte.
void print(FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    std::fputc('\n', to);
}

// Prints the help to stderr and yields exit code 2, so main can return the result directly when
// parsing fails.
int usage() {
    print(stderr,
          QStringLiteral(
              "Použití:\n"
              "  arvelo-doklad AGENDA ROK ZDROJ ZRADEK [volby]\n"
              "  arvelo-doklad AGENDA ROK --radek CISLO [volby]\n"
              "      AGENDA: adresář agendy (AGENDA.001), ROK: číslo účetního roku (001),\n"
              "      ZDROJ a ZRADEK: zdroj a číslo záznamu zdrojového dokladu, nebo --radek:\n"
              "      číslo řádku účetního deníku, jehož zdrojový doklad se hledá.\n"
              "Bez voleb vypíše doklad, jeho rozpis DPH a řádky na standardní výstup.\n"
              "  --okno             zobrazí náhled dokladu v okně\n"
              "  --png SOUBOR       uloží obrázek okna náhledu do souboru PNG\n"
              "  --texty-png SOUBOR uloží obrázek okna \"Texty\" do souboru PNG\n"
              "Návratový kód: 0 doklad nalezen, 1 doklad nebo řádek nenalezen,\n"
              "2 chybné parametry, 3 obrázek nelze uložit."));
    return BadArguments;
}

// The parsed command line. radek is set only by --radek; in that mode zdroj and zRadek stay empty
// until radekDeniku fills them from the journal. png and textyPng stay empty when their option is
// absent.
struct Volby {
    QString agenda;
    QString rok;
    QString zdroj;
    int zRadek = 0;
    std::optional<long long> radek;
    bool okno = false;
    QString png;
    QString textyPng;
};

// Options and positional arguments may be mixed in any order, and a repeated option keeps its last
// value. Example: "AGENDA.001 001 --radek 15 --okno" gives agenda AGENDA.001, rok 001, radek 15
// and okno true. Returns nullopt for an unknown --option, a non-numeric --radek or ZRADEK, or a
// wrong positional count.
std::optional<Volby> cist(const QStringList& args) {
    Volby v;
    QStringList pozicni;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A value option is recognised only when another argument follows it; "--png" as the last
        // argument falls through to the unknown-option branch and fails the parse.
        const bool maHodnotu = i + 1 < args.size();
        if (a == u"--okno") {
            v.okno = true;
        } else if ((a == u"--png" || a == u"--texty-png" || a == u"--radek") && maHodnotu) {
            // The pre-increment consumes the value, so it is never taken as a positional argument,
            // even when it begins with "--".
            const QString& h = args[++i];
            if (a == u"--png") {
                v.png = h;
            } else if (a == u"--texty-png") {
                v.textyPng = h;
            } else {
                bool ok = false;
                v.radek = h.toLongLong(&ok);
                if (!ok) {
                    return std::nullopt;
                }
            }
        } else if (a.startsWith(u"--")) {
            return std::nullopt;
        } else {
            pozicni << a;
        }
    }
    // --radek stands in for ZDROJ and ZRADEK, so two positional arguments are expected with it and
    // four without it.
    if (pozicni.size() != (v.radek ? 2 : 4)) {
        return std::nullopt;
    }
    v.agenda = pozicni[0];
    v.rok = pozicni[1];
    if (!v.radek) {
        v.zdroj = pozicni[2];
        bool ok = false;
        v.zRadek = pozicni[3].toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    return v;
}

// The journal line's register and record number.
bool radekDeniku(Volby& v) {
    // The table's path is the year folder "ROK." plus the year exactly as typed, inside the agenda
    // folder, so "001" and "1" name different folders.
    auto denik = host::TBFTable::create();
    host::OpenTable zavrit(*denik);
    const QString cesta =
        host::paths::folder(v.agenda) + QStringLiteral("ROK.") + v.rok + QStringLiteral("/UCDENIK");
    // Seek needs the Cislo index active; a failure to open the table or to select the index is
    // reported as a database error, and main turns it into NotFound.
    if (denik->Open(cesta) != host::result::Ok ||
        denik->SetIndex(QStringLiteral("Cislo")) != host::result::Ok) {
        print(stderr, QStringLiteral("Nastala chyba při otevírání databáze %1.DAT").arg(cesta));
        return false;
    }
    // Anything other than Found is reported as a journal line that does not exist.
    if (denik->Seek(host::Variant(std::int64_t(*v.radek))) != host::result::Found) {
        print(stderr, QStringLiteral("Řádek %1 v účetním deníku není.").arg(*v.radek));
        return false;
    }
    // Only these two values are copied; afterwards v looks as if ZDROJ and ZRADEK had been given
    // as positional arguments.
    v.zdroj = denik->Value(QStringLiteral("Zdroj")).toString();
    v.zRadek = int(denik->Value(QStringLiteral("ZRadek")).toInt());
    return true;
}

QString ano(bool b) {
    return b ? QStringLiteral("ano") : QStringLiteral("ne");
}

// Prints the document as "Name: value" lines, then the VAT breakdown and the item lines as
// semicolon-separated tables. It sorts polozky in place, so the caller's table ends up ordered by
// Poradi.
void vypsat(const Volby& v, const documents::TZDoklad& d, ui::TMemTable& polozky) {
    // The pointer-to-member table keeps each label beside its field; the order of the entries is
    // the order of the output.
    const std::pair<const char*, QString documents::TZDoklad::*> texty[] = {
        {"Doklad", &documents::TZDoklad::Doklad},
        {"Popis", &documents::TZDoklad::Popis},
        {"Firma", &documents::TZDoklad::Firma},
        {"Jmeno", &documents::TZDoklad::Jmeno},
        {"Ulice", &documents::TZDoklad::Ulice},
        {"Misto", &documents::TZDoklad::Misto},
        {"PSC", &documents::TZDoklad::PSC},
        {"Stat", &documents::TZDoklad::Stat},
        {"ICO", &documents::TZDoklad::ICO},
        {"DIC", &documents::TZDoklad::DIC},
        {"Vystaveno", &documents::TZDoklad::Vystaveno},
        {"DatUcPr", &documents::TZDoklad::DatUcPr},
        {"PlnenoDPH", &documents::TZDoklad::PlnenoDPH},
        {"Splatno", &documents::TZDoklad::Splatno},
        {"Uhrazeno", &documents::TZDoklad::Uhrazeno},
        {"Ucet", &documents::TZDoklad::Ucet},
        {"CleneniDPH", &documents::TZDoklad::CleneniDPH},
        {"Predkontace", &documents::TZDoklad::Predkontace},
        {"VarSymbol", &documents::TZDoklad::VarSymbol},
        {"ParSymbol", &documents::TZDoklad::ParSymbol},
        {"Stredisko", &documents::TZDoklad::Stredisko},
        {"Zakazka", &documents::TZDoklad::Zakazka},
        {"Cinnost", &documents::TZDoklad::Cinnost},
        {"CObjednavky", &documents::TZDoklad::CObjednavky},
        {"ZpDopravy", &documents::TZDoklad::ZpDopravy},
        {"Uhrada", &documents::TZDoklad::Uhrada},
        {"Vystavil", &documents::TZDoklad::Vystavil},
        {"TextPred", &documents::TZDoklad::TextPred},
        {"TextZa", &documents::TZDoklad::TextZa},
        {"DatSkPoh", &documents::TZDoklad::DatSkPoh},
        {"PrimDoklad", &documents::TZDoklad::PrimDoklad},
        {"Poznamka", &documents::TZDoklad::Poznamka},
        {"VyrizFaktu", &documents::TZDoklad::VyrizFaktu},
    };
    print(stdout, QStringLiteral("Zdroj: %1\nZRadek: %2\nNazevDruhu: %3\nDruh: %4")
                      .arg(v.zdroj)
                      .arg(v.zRadek)
                      .arg(d.NazevDruhu)
                      .arg(d.Druh));
    for (const auto& [jmeno, pole] : texty) {
        print(stdout, QString::fromLatin1(jmeno) + QStringLiteral(": ") + d.*pole);
    }
    // The final multi-argument arg() fills %3 to %6 in a single pass, so a value that itself
    // contains a percent sign followed by a digit is not substituted a second time.
    print(stdout,
          QStringLiteral("Mena: %1\nPocetJedn: %2\nKurs: %3\nJeValuta: %4\nMaTexty: "
                         "%5\nJeRozpis: %6")
              .arg(d.Mena)
              .arg(d.PocetJedn)
              .arg(d.Kurs.toPlainString(), ano(d.JeValuta), ano(d.MaTexty), ano(d.JeRozpis)));
    print(stdout, QStringLiteral("DPH;SazbaDPH;Zaklad;DPH;Celkem;ValutyZaklad;ValutyDPH;"
                                 "ValutyCelkem"));
    // Rows 0 to 6 are printed whether empty or not; the first column holds the row number under
    // the header DPH.
    for (int n = 0; n <= 6; ++n) {
        print(stdout, QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8")
                          .arg(n)
                          .arg(d.SazbaDPH[n].toPlainString(), d.Zaklad[n].toPlainString(),
                               d.DPH[n].toPlainString(), d.Celkem[n].toPlainString(),
                               d.ValutyZaklad[n].toPlainString(), d.ValutyDPH[n].toPlainString(),
                               d.ValutyCelkem[n].toPlainString()));
    }
    // The totals line leaves the rate column empty, hence the doubled semicolon.
    print(stdout, QStringLiteral("Celkem;;%1;%2;%3;%4;%5;%6")
                      .arg(d.ZakladCelkem.toPlainString(), d.DPHCelkem.toPlainString(),
                           d.CelkemSDPH.toPlainString(), d.ValutyZakladCelkem.toPlainString(),
                           d.ValutyDPHCelkem.toPlainString(), d.ValutyCelkemSDPH.toPlainString()));
    QStringList hlavicka;
    for (const ui::TMemField& f : polozky.fields()) {
        hlavicka << f.name;
    }
    print(stdout, QStringLiteral("Řádky: %1").arg(polozky.recordCount()));
    print(stdout, hlavicka.join(u';'));
    polozky.sortBy(QStringLiteral("Poradi"));
    for (polozky.first(); !polozky.eof(); polozky.next()) {
        QStringList hodnoty;
        for (int i = 0; i < polozky.fieldCount(); ++i) {
            // Columns of type Amount go through toCurrency so they print as plain decimal amounts;
            // every other column uses the variant's string form.
            const host::Variant h = polozky.value(i);
            hodnoty << (polozky.fields()[std::size_t(i)].type == host::FieldType::Amount
                            ? h.toCurrency().toPlainString()
                            : h.toString());
        }
        print(stdout, hodnoty.join(u';'));
    }
}

// Shows the widget so that processEvents can lay it out and paint it, grabs it, hides it and
// writes the PNG through io::SafeFile. commit runs only after open and save have both succeeded;
// any failure prints the reason and returns false.
bool ulozitObrazek(QWidget& okno, const QString& soubor) {
    okno.show();
    QApplication::processEvents();
    const QPixmap obrazek = okno.grab();
    okno.hide();
    io::SafeFile vystup(soubor);
    QString chyba;
    bool ulozeno = vystup.open(&chyba);
    if (ulozeno && !obrazek.save(vystup.device(), "PNG")) {
        chyba = QStringLiteral("obrázek nelze zapsat");
        ulozeno = false;
    }
    if (!ulozeno || !vystup.commit(&chyba)) {
        print(stderr, QStringLiteral("Obrázek %1 nelze uložit: %2").arg(soubor, chyba));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    std::optional<Volby> volby = cist(args);
    if (!volby) {
        return usage();
    }
    // Any picture option also needs widgets, so okna decides below between QApplication and
    // QCoreApplication.
    const bool okna = volby->okno || !volby->png.isEmpty() || !volby->textyPng.isEmpty();
    // Only an interactive window needs a display; without DISPLAY, WAYLAND_DISPLAY or an explicit
    // QT_QPA_PLATFORM the run stops before any application object is made.
    if (volby->okno && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        print(stderr, QStringLiteral("Okno nelze zobrazit bez grafického prostředí; obrázek okna "
                                     "uloží volba --png."));
        return BadArguments;
    }
    // Pictures need no display.
    if (okna && !volby->okno && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // This must happen before the QApplication below is constructed, because the platform
        // plugin is chosen then; a QT_QPA_PLATFORM the user has set is left alone.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::unique_ptr<QCoreApplication> aplikace =
        okna ? std::make_unique<QApplication>(argc, argv)
             : std::make_unique<QCoreApplication>(argc, argv);
    // Set before any document is loaded, so every default-constructed QLocale formats with
    // app::programLocale().
    QLocale::setDefault(app::programLocale());

    // The journal line is resolved before the data object is built, so a missing line ends the run
    // with NotFound before anything else is loaded.
    if (volby->radek && !radekDeniku(*volby)) {
        return NotFound;
    }
    // Dialogs are possible only in window mode; text and picture runs answer prompts on the
    // console.
    std::unique_ptr<app::Prompts> vyzvy;
    if (volby->okno) {
        vyzvy = std::make_unique<app::QtPrompts>();
    } else {
        vyzvy = std::make_unique<app::ConsolePrompts>();
    }
    app::THlavniData data(*vyzvy, app::SystemFormats(app::programLocale()));
    data.Kontext.AdresarAgendy = host::paths::folder(volby->agenda);
    // The VAT rates come from the agenda folder and are loaded before any document is read.
    data.SazbyDPH.Nacist(data.Kontext.AdresarAgendy);

    // With --okno the window path returns here, so --png and --texty-png take effect only without
    // it.
    if (volby->okno) {
        return documents::ZobrazZdrojDoklad(data, nullptr, volby->rok, volby->zdroj,
                                            volby->zRadek) == 0
                   ? Ok
                   : NotFound;
    }
    if (!okna) {
        // The item table takes its field layout from PolePolozek, and vypsat prints those field
        // names as its header line.
        ui::TMemTable polozky(documents::PolePolozek());
        documents::TZDoklad doklad;
        if (documents::NactiZdrojDoklad(data, volby->rok, volby->zdroj, polozky, doklad,
                                        volby->zRadek) != 0) {
            return NotFound;
        }
        vypsat(*volby, doklad, polozky);
        return Ok;
    }
    // In picture mode the form loads the document once and both pictures come from it; if the
    // first picture fails, the second is not attempted.
    documents::TfrmZdrojDoklad okno(data);
    if (okno.Nacist(volby->rok, volby->zdroj, volby->zRadek) != 0) {
        return NotFound;
    }
    if (!volby->png.isEmpty() && !ulozitObrazek(okno, volby->png)) {
        return CannotWrite;
    }
    if (!volby->textyPng.isEmpty()) {
        // The "Texty" window is built from the loaded document's text before and after the items.
        documents::TfrmTexty texty(okno.Doklad().TextPred, okno.Doklad().TextZa);
        if (!ulozitObrazek(texty, volby->textyPng)) {
            return CannotWrite;
        }
    }
    return Ok;
}
