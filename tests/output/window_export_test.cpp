// "Do Excelu" of the income statement window with the export connected as the
// program connects it: the scope question, the workbook, the window as before.

#include "app/ini_file.h"
#include "app/main_data.h"
#include "app/scripted_prompts.h"
#include "output/export_sestavy.h"
#include "support/test_application.h"
#include "ui/workbook_test_util.h"
#include "views/income_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QToolButton>
#include <gtest/gtest.h>

// Declared inside Qt's namespace so that gtest finds this PrintTo by argument-dependent lookup and
// failure messages show QString values as quoted text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace arvelo;

namespace {

// Names the shared QApplication instance from the test support so a Qt application exists for the
// window built below; nothing reads the pointer, hence [[maybe_unused]].
[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

// Dereferences the parse result unchecked, so it is only for literals that parse as amounts.
Currency kc(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

TEST(WindowExport, DoExceluWritesTheChosenScopeAndTheMenuStoresTheTemplate) {
    QTemporaryDir dir;
    app::ScriptedPrompts prompts;
    app::THlavniData data(prompts);
    // The form folder gets its own copy of the shipped "_VYSLED.XL" template, which is where the
    // export looks for it.
    data.Kontext.AdresarFormularu = dir.filePath("PrintFrm/");
    data.Kontext.SouborVoleb = dir.filePath("Demo.ini");
    data.Kontext.PriponaAgendy = QStringLiteral(".001");
    QDir().mkpath(data.Kontext.AdresarFormularu);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ARVELO_SOURCE_DIR "/setup/SetupDat/PrintFrm/_VYSLED.XL"),
                            data.Kontext.AdresarFormularu + "_VYSLED.XL"));
    data.Volby.TypZobrazeni = 1;
    // Two groups, Z1 with cost 100 and Z2 with cost 70; each gets one turnover line and one group
    // record whose HospVysl is the negated cost.
    for (const auto& [key, ucet, amount] :
         {std::tuple{"Z1", "501100", "100"}, std::tuple{"Z2", "518300", "70"}}) {
        data.mtObraty.appendRecord({QString::fromLatin1(key), QString::fromLatin1(ucet), kc(amount),
                                    Currency(), Currency(), Currency(), true,
                                    QStringLiteral("Účet %1").arg(ucet)});
        ui::TMemTable& s = data.mtSkupiny;
        s.append();
        s.setValue(u"Zkratka", QString::fromLatin1(key));
        s.setValue(u"NakladyOB", kc(amount));
        s.setValue(u"HospVysl", -kc(amount));
        s.post();
    }
    views::TNedostupnePohledy nedostupne(prompts);
    output::TExportSestav vystup(data);
    output::TPohledySExportem pohledy(nedostupne, vystup);
    views::TfrmVysledovka okno(data, pohledy);
    QStringList dotazy;
    // Records each scope question as the group plus " vse" or " jedna" and answers false, which
    // picks the current group only.
    okno.NastavitDotazRozsahu([&](const QString& skupina, bool vse) {
        dotazy << skupina + (vse ? " vse" : " jedna");
        return std::optional<bool>(false); // only the current group
    });
    compute::TNastaveniBehu rozdelena;
    rozdelena.Seskupit = true;
    rozdelena.SeskupitDle = 0;
    okno.Pripravit(rozdelena);
    // Record 2 is the second appended group, Z2, so the export should hold only Z2's heading and
    // its account 518300 with 70.
    data.mtSkupiny.setRecNo(2);

    const QString cil = dir.filePath("Výsledovka.xlsx");
    // The scripted file prompt answers the save dialog with this path.
    prompts.fileNames = {cil};
    okno.findChild<QToolButton*>("btnExportExcel")->click();
    // The question came with its flag set, so it was recorded with " vse" after the group label.
    EXPECT_EQ(dotazy, QStringList{"Z2 -  vse"});
    ASSERT_TRUE(prompts.texts(app::MessageKind::Error).isEmpty());
    const test::TPrectenySesit s = test::CistSesit(cil);
    EXPECT_EQ(s.text("A6"), QStringLiteral("Z2"));
    EXPECT_EQ(s.text("A8"),
              QStringLiteral("518300")); // "bez součtů": the account after the heading
    EXPECT_EQ(s.text("D8"), QStringLiteral("70"));
    EXPECT_EQ(s.vzorec("D14"), QStringLiteral("SUM(G6:G6)"));
    // The window shows the same group and its lines again.
    EXPECT_EQ(data.mtSkupiny.value(u"Zkratka").toString(), QStringLiteral("Z2"));
    EXPECT_EQ(data.mtSkupiny.recordCount(), 2);
    EXPECT_FALSE(data.Zaneprazdneno);

    // The context menu: the program's template stored for job 1.
    okno.findChild<QToolButton*>("btnExportExcel")->actions().at(1)->trigger();
    app::TIniFile ini(data.Kontext.SouborVoleb);
    // The template is stored under "EXPORT" plus the agenda suffix, under key FRMName1, in quotes.
    EXPECT_EQ(ini.ReadString("EXPORT.001", "FRMName1", {}), QStringLiteral("\"_VYSLED\""));
}

} // namespace
