// Renders every window that has a help page, filled from a demo data root
// (`arvelo-host demo DIR`), into OUTPUT_DIR/<topic>.png for the help pages:
//
//   help-pictures DATA_ROOT OUTPUT_DIR
//
// Runs offscreen unless the environment names a platform.

#include "app/agenda.h"
#include "app/main_data.h"
#include "app/qt_translations.h"
#include "app/rights_adapter.h"
#include "app/scripted_prompts.h"
#include "compute/main_form.h"
#include "compute/pick_lists.h"
#include "rights/frm_pristupova_prava.h"
#include "rights/frm_uzivatel.h"
#include "rights/rights_list.h"
#include "views/income_window.h"
#include "views/other_views.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTranslator>
#include <cstdio>

namespace {

using namespace arvelo;

// Shows the widget and processes pending events so that it is laid out and painted before grab()
// copies it. The picture is saved as DIR/NAME.png, and one line is printed: "written" or "FAILED",
// followed by the name. The widget is hidden again afterwards, and the result is whether the PNG
// was saved.
bool save(QWidget& w, const QString& dir, const QString& name) {
    w.show();
    QCoreApplication::processEvents();
    const bool ok = w.grab().save(dir + u'/' + name + QStringLiteral(".png"));
    std::printf("%s %s\n", ok ? "written" : "FAILED", qUtf8Printable(name));
    w.hide();
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    // Only an empty or unset QT_QPA_PLATFORM is replaced. This must happen before QApplication is
    // constructed, because the platform is chosen then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // Set before SystemFormats is built from QLocale() below, so the pictures show Czech number
    // and date formats.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    QTranslator qt;
    if (app::NacistCeskePrekladyQt(qt)) {
        QCoreApplication::installTranslator(&qt);
    }
    // mid(1) drops the program name. Anything other than exactly DATA_ROOT and OUTPUT_DIR prints
    // the usage and exits with 2.
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "help-pictures DATA_ROOT OUTPUT_DIR\n");
        return 2;
    }
    // The trailing slash matters because the agenda and year folders below are appended to it by
    // plain concatenation.
    const QString root = QDir(args[0]).absolutePath() + u'/';
    const QString out = args[1];
    QDir().mkpath(out);

    app::ScriptedPrompts prompts;
    const app::SystemFormats formats{QLocale()};
    compute::TfrmMain wizard(prompts, formats);
    app::THlavniData& data = wizard.Data();
    data.Kontext.AdresarDat = root;
    data.Kontext.AdresarAgendy = root + QStringLiteral("AGENDA.001/");
    data.Kontext.AdresarRoku = data.Kontext.AdresarAgendy + QStringLiteral("ROK.002/");
    app::TVolby& v = data.Volby;
    // The year's range is read from the year folder. The date filter spans its first six months:
    // for a year starting 1 January, DatumOd is 1 January and DatumDo is 1 July minus one day,
    // which is 30 June.
    const app::TRozsah rok = app::RozsahRoku(data.Kontext.AdresarRoku, formats);
    v.Datum = true;
    v.DatObdobi = 0;
    v.DatumOd = QDateTime(rok.od, QTime(0, 0));
    v.DatumDo = QDateTime(rok.od.addMonths(6).addDays(-1), QTime(0, 0));
    v.Seskupit = true;
    v.SeskupitDle = 0;
    v.Zakazky = false;
    v.UctyOvlDan = true;
    v.UctyNEOvlDan = true;
    v.IgnorovatPrevod = true;
    v.RezimSestavy = 1;
    v.TypZobrazeni = 0;
    v.Maximized = false;
    // Called only after every option above has been set.
    wizard.NacistOvladace();
    wizard.resize(660, 460);

    bool ok = true;
    // Each name is both the picture's file name and, by its position 0–3, the page passed to
    // ZobrazitStranku, so the order must match the wizard's pages.
    const char* const pages[] = {"pgVitejte", "pgDatumFiltr", "pgFiltr", "pgFinal"};
    for (int i = 0; i < 4; ++i) {
        wizard.ZobrazitStranku(i);
        // save runs before the && test, so one failure never skips the later pictures; ok stays
        // false from the first failure on.
        ok = save(wizard, out, QString::fromLatin1(pages[i])) && ok;
    }

    views::TNedostupnePohledy pohledy(prompts);
    views::TfrmVysledovka vysledovka(data, pohledy, &wizard);
    // The result window is captured inside the callback the wizard uses to show results. So
    // pgMain.png exists only if Dokoncit reaches that callback, and vysledovka must outlive the
    // call.
    wizard.NastavitZobrazeniVysledku([&](const compute::TNastaveniBehu& n) {
        vysledovka.Pripravit(n);
        vysledovka.resize(1100, 640);
        ok = save(vysledovka, out, QStringLiteral("pgMain")) && ok;
    });
    wizard.show();
    wizard.ZobrazitStranku(3);
    // A failed run ends the tool with 1, before any of the remaining windows are drawn.
    if (!wizard.Dokoncit()) {
        std::fprintf(stderr, "the run failed\n");
        return 1;
    }
    wizard.hide();

    // One list source is shared by the item editor, the list window and both rights windows built
    // below.
    compute::TSeznamy seznamy(data, nullptr);
    {
        // Each window lives in its own block, so it is destroyed before the next one is built. The
        // 3 passed here is the same 3 given to NacistSeznam below.
        compute::TfrmEditorPol editor(QStringLiteral("Z25-0001;Z25-0002;Z25-0003;"), 3, seznamy,
                                      prompts);
        // An empty help handler, installed before the window is captured.
        editor.NastavitNapovedu([] {});
        ok = save(editor, out, QStringLiteral("pgEditorPol")) && ok;
    }
    {
        ui::TMemTable seznam(compute::PoleSeznamu());
        compute::NacistSeznam(data, 3, seznam);
        compute::TfrmSeznam1 okno(seznam, QStringLiteral("Seznam zakázek"), QString());
        okno.NastavitNapovedu([] {});
        ok = save(okno, out, QStringLiteral("pgSeznam1")) && ok;
    }
    app::TVyzvyPrav vyzvyPrav(prompts);
    // Two demo users. Only the second carries a Stred restriction, with Lock and Check set and the
    // text "S01;".
    std::vector<rights::TUzivatelPrav> uzivatele(2);
    uzivatele[0].ID = 1;
    uzivatele[0].Jmeno = QStringLiteral("Novák Jan");
    uzivatele[1].ID = 2;
    uzivatele[1].Jmeno = QStringLiteral("Svobodová Marie");
    uzivatele[1].Omezeni.Stred.Lock = true;
    uzivatele[1].Omezeni.Stred.Check = true;
    uzivatele[1].Omezeni.Stred.Text = QStringLiteral("S01;");
    {
        rights::TfrmPristupovaPrava okno(uzivatele, true, vyzvyPrav, seznamy);
        ok = save(okno, out, QStringLiteral("pgPristupovaPrava")) && ok;
    }
    {
        rights::TfrmUzivatel okno(uzivatele[1], vyzvyPrav, seznamy);
        ok = save(okno, out, QStringLiteral("pgUzivatel")) && ok;
    }
    // The exit code is 0 only when every picture was saved.
    return ok ? 0 : 1;
}
