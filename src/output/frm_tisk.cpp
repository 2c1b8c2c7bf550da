/*
 * Runs the print dialog for a report job. TTiskSestav::TiskSestavy builds the report components
 * and an operations object, wiring in the printer list, a designer, a dialog runner and a help
 * hook. It loads the saved printer and form name from the PRINT section of the options INI file,
 * runs the dialog, and writes back whichever defaults were ticked. TfrmTisk shows a printer list,
 * a form-name field and setup buttons that stay hidden until "Nastavení" is pressed. Tisk, Náhled
 * and Editovat each first check the form name against a .PTS file in the forms folder. The dialog
 * also takes over the report's save-as step.
 */
#include "output/frm_tisk.h"

#include "app/ini_file.h"
#include "app/main_data.h"
#include "app/prompts.h"
#include "io/safe_file.h"
#include "report/designer/navrhar.h"
#include "report/preview/tiskarny.h"
#include "report/preview/tiskovy_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace arvelo::output {

namespace {

// The key names match those of the export, but the "PRINT" section keeps print and export settings
// apart.
QString SekcePrint(const app::THlavniData& data) {
    return QStringLiteral("PRINT") + data.Kontext.PriponaAgendy;
}

// Strips one pair of enclosing quotes, so "\"_VYSLED\"" becomes "_VYSLED"; a lone quote character
// is returned unchanged because at least two characters are required.
QString BezUvozovek(const QString& text) {
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace

TfrmTisk::TfrmTisk(app::THlavniData& data, TKomponentyTisku& komponenty,
                   report::TOperaceSestavy& operace, int uloha, QWidget* parent)
    : QDialog(parent), m_data(data), m_komponenty(komponenty), m_operace(operace), m_uloha(uloha) {
    setObjectName(QStringLiteral("frmTisk"));
    setWindowTitle(QStringLiteral("Tisk"));
    auto* hlavni = new QHBoxLayout(this);
    auto* vlevo = new QVBoxLayout;
    // Stretch 1 gives the left column all the extra width; the button column keeps its natural
    // size.
    hlavni->addLayout(vlevo, 1);

    auto* grTiskarna = new QGroupBox(QStringLiteral("Tiskárna"), this);
    auto* gt = new QVBoxLayout(grTiskarna);
    cbxTiskarna = new report::TComboBoxPrinter(operace.Tiskarny(), grTiskarna);
    cbxTiskarna->setMinimumWidth(260);
    gt->addWidget(cbxTiskarna);
    vlevo->addWidget(grTiskarna);

    auto* grFormular = new QGroupBox(QStringLiteral("Formulář"), this);
    auto* gf = new QGridLayout(grFormular);
    edtFormular = new QLineEdit(grFormular);
    edtFormular->setObjectName(QStringLiteral("edtFormular"));
    // The form name stays read-only until Nastaveni enables it.
    edtFormular->setEnabled(false);
    gf->addWidget(edtFormular, 0, 0, 1, 4);
    // The setup buttons start hidden and are not auto-default, so Enter still triggers btnTisk.
    // They fill row 1, columns 0 to 3, under the field that spans all four columns.
    const auto tlacitko = [&](const QString& nazev, const QString& text, int sloupec) {
        auto* b = new QPushButton(text, grFormular);
        b->setObjectName(nazev);
        b->setAutoDefault(false);
        b->hide();
        gf->addWidget(b, 1, sloupec);
        return b;
    };
    btnEditovat = tlacitko(QStringLiteral("btnEditovat"), QStringLiteral("Editovat"), 0);
    btnStandardni = tlacitko(QStringLiteral("btnStandardni"), QStringLiteral("Standardní"), 1);
    btnVyber = tlacitko(QStringLiteral("btnVyber"), QStringLiteral("Výběr"), 2);
    btnNapoveda = tlacitko(QStringLiteral("btnNapoveda"), QStringLiteral("?"), 3);
    vlevo->addWidget(grFormular);

    chckVychoziTiskarna = new QCheckBox(
        QStringLiteral("pro tuto tiskovou funkci nastavit tiskárnu jako výchozí"), this);
    chckVychoziTiskarna->setObjectName(QStringLiteral("chckVychoziTiskarna"));
    chckVychoziFormular = new QCheckBox(QStringLiteral("nastavit jako výchozí"), this);
    chckVychoziFormular->setObjectName(QStringLiteral("chckVychoziFormular"));
    // Disabled together with the form field until Nastaveni.
    chckVychoziFormular->setEnabled(false);
    vlevo->addWidget(chckVychoziTiskarna);
    vlevo->addWidget(chckVychoziFormular);
    vlevo->addStretch();

    auto* vpravo = new QVBoxLayout;
    const auto prave = [&](const QString& nazev, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(nazev);
        vpravo->addWidget(b);
        return b;
    };
    btnTisk = prave(QStringLiteral("btnTisk"), QStringLiteral("Tisk"));
    btnTisk->setDefault(true);
    btnNahled = prave(QStringLiteral("btnNahled"), QStringLiteral("Náhled"));
    btnZpet = prave(QStringLiteral("btnZpet"), QStringLiteral("Zpět"));
    btnNastaveni = prave(QStringLiteral("btnNastaveni"), QStringLiteral("Nastavení"));
    vpravo->addStretch();
    hlavni->addLayout(vpravo);

    connect(btnTisk, &QPushButton::clicked, this, &TfrmTisk::Tisk);
    connect(btnNahled, &QPushButton::clicked, this, &TfrmTisk::Nahled);
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject); // Esc as well
    connect(btnNastaveni, &QPushButton::clicked, this, &TfrmTisk::Nastaveni);
    connect(btnVyber, &QPushButton::clicked, this, &TfrmTisk::Vyber);
    connect(btnStandardni, &QPushButton::clicked, this, &TfrmTisk::Standardni);
    connect(btnNapoveda, &QPushButton::clicked, this, &TfrmTisk::Napoveda);
    connect(btnEditovat, &QPushButton::clicked, this, &TfrmTisk::Editovat);
    // The designer's save-as request comes here, so a saved template gets its name from
    // UlozitPredlohuJako.
    komponenty.Sestava.OnUlozPredlohuJako = [this](report::TSestava& s, QString& soubor) {
        return UlozitPredlohuJako(s, soubor);
    };
}

QString TfrmTisk::CestaFormulare(const QString& nazev) const {
    // "_VYSLED" becomes the forms folder plus "_VYSLED.PTS"; the folder is joined without a
    // separator.
    return m_data.Kontext.AdresarFormularu + nazev + QStringLiteral(".PTS");
}

// The shared precondition of printing, previewing and editing. It warns and returns false for an
// empty name or a missing file; on success the report gets the bare name, not the path.
bool TfrmTisk::KontrolaFormulare() {
    const QString nazev = edtFormular->text().trimmed();
    if (nazev.isEmpty()) {
        app::showWarning(m_data.Vyzvy(), QStringLiteral("Nejprve vyberte formulář."));
        return false;
    }
    const QString cesta = CestaFormulare(nazev);
    if (!QFileInfo::exists(cesta)) {
        app::showWarning(m_data.Vyzvy(),
                         QStringLiteral("Nebyl nalezen formulářový soubor ") + cesta);
        return false;
    }
    m_komponenty.Sestava.SetReportName(nazev);
    return true;
}

void TfrmTisk::Tisk() {
    if (!KontrolaFormulare())
        return;
    // The dialog closes with accept whatever Print returned; the outcome stays in m_vysledek.
    m_vysledek = m_operace.Print(cbxTiskarna->Index());
    accept();
}

void TfrmTisk::Nahled() {
    if (!KontrolaFormulare())
        return;
    // Preview takes the printer through AktualniTiskarna rather than as an argument.
    m_operace.AktualniTiskarna = cbxTiskarna->Index();
    m_vysledek = m_operace.Preview();
    accept();
}

// A one-way switch: the button disables itself, so the setup controls stay visible until the
// dialog closes.
void TfrmTisk::Nastaveni() {
    for (QPushButton* b : {btnVyber, btnStandardni, btnEditovat, btnNapoveda})
        b->show();
    edtFormular->setEnabled(true);
    chckVychoziFormular->setEnabled(true);
    btnNastaveni->setEnabled(false);
}

void TfrmTisk::Vyber() {
    app::FileRequest r;
    r.title = QStringLiteral("Vyberte formulář");
    r.folder = m_data.Kontext.AdresarFormularu;
    r.filter = QStringLiteral("Formuláře (*.pts)|*.pts|Všechny soubory (*.*)|*.*");
    r.defaultExtension = QStringLiteral("PTS");
    const std::optional<QString> soubor = m_data.Vyzvy().openFileName(r);
    if (!soubor)
        return;
    // Only the name is kept: templates are always looked for in the print-forms folder.
    edtFormular->setText(QFileInfo(*soubor).completeBaseName().toUpper());
}

void TfrmTisk::Standardni() {
    edtFormular->setText(VychoziPredloha(m_uloha));
}

void TfrmTisk::Napoveda() {
    app::showInfo(
        m_data.Vyzvy(),
        QStringLiteral(
            "[Formulář]\rNázev souboru s formulářem, který se použije k tisku. Pokud budete "
            "vybraný formulář používat nejčastěji, zaškrtněte volbu \"nastavit jako výchozí\""
            "\r\r[Výběr]\rUmožní vybrat jiný formulář z disku (upozornění: zobrazí se všechny "
            "tiskové formuláře - při výběru dbejte na to, aby byl vybraný formulář kompatibilní "
            "s tiskovou sestavou)\r\r[Standardní]\rNastaví původní (originální) formulář\r\r"
            "[Editovat]\rSpustí interní editor pro úpravu formulářů (pouze pro pokročilé)"));
}

// Names starting with '_' are program forms and can only be edited as a copy. The underscore is
// dropped and the first free number appended: with VYSLED1.PTS present, "_VYSLED" becomes VYSLED2.
// The source is read whole and written atomically. A read error or a failed write shows one
// message and stops before any editing.
void TfrmTisk::Editovat() {
    if (!KontrolaFormulare())
        return;
    bool kopie = false;
    const QString nazev = edtFormular->text().trimmed();
    if (nazev.startsWith(u'_')) {
        if (!app::confirm(m_data.Vyzvy(),
                          QStringLiteral("Tento formulář je součástí programu a nelze ho "
                                         "editovat přímo.\rChcete vytvořit kopii?")))
            return;
        const QString zaklad = nazev.mid(1);
        int n = 1;
        while (QFileInfo::exists(CestaFormulare(zaklad + QString::number(n))))
            ++n;
        const QString novy = zaklad + QString::number(n);
        const QString zdroj = CestaFormulare(nazev);
        const QString cil = CestaFormulare(novy);
        QFile f(zdroj);
        const bool precteno = f.open(QIODevice::ReadOnly);
        const QByteArray obsah = precteno ? f.readAll() : QByteArray();
        if (!precteno || f.error() != QFile::NoError || !io::writeFileAtomic(cil, obsah)) {
            app::showError(m_data.Vyzvy(), QStringLiteral("Při kopírování z ") + zdroj +
                                               QStringLiteral(" na ") + cil +
                                               QStringLiteral(" došlo k chybě."));
            return;
        }
        edtFormular->setText(novy);
        // Checking again sets the report's name to the copy, so the editor opens the copy and not
        // the program's form.
        if (!KontrolaFormulare())
            return;
        kopie = true;
    }
    // Both editor options are forced on before every editing session; the result of the write is
    // not checked.
    app::TIniFile ini(m_data.Kontext.SouborVoleb);
    ini.WriteBool(QStringLiteral("EditorSestav"), QStringLiteral("SledPodle"), true);
    ini.WriteBool(QStringLiteral("EditorSestav"), QStringLiteral("PopisyPol"), true);
    // Unlike Tisk and Nahled, editing leaves the dialog open.
    m_vysledek = m_operace.Edit();
    if (kopie)
        app::showInfo(m_data.Vyzvy(),
                      QStringLiteral("Tip: pokud chcete upravený formulář používat k tisku jako "
                                     "výchozí, zaškrtněte přepínač \"nastavit jako výchozí\"."));
}

// Only the file name from the dialog is kept, and names starting with '_' are refused so program
// forms cannot be overwritten. A failed SaveTemplate returns false without a message here, and
// soubor is set only on success.
bool TfrmTisk::UlozitPredlohuJako(report::TSestava& sestava, QString& soubor) {
    app::FileRequest r;
    r.title = QStringLiteral("Uložit do souboru");
    r.folder = m_data.Kontext.AdresarFormularu;
    r.filter = QStringLiteral("Předloha (*.pts)|*.pts");
    r.defaultExtension = QStringLiteral("PTS");
    const std::optional<QString> zvoleny = m_data.Vyzvy().saveFileName(r);
    if (!zvoleny)
        return false;
    const QString jmeno = QFileInfo(*zvoleny).fileName();
    if (jmeno.startsWith(u'_')) {
        app::showWarning(m_data.Vyzvy(),
                         QStringLiteral("Název souboru nesmí začínat znakem _ (podtržítko)."));
        return false;
    }
    // Whatever folder the dialog showed, the template goes into the print-forms folder.
    sestava.SetReportName(jmeno);
    if (sestava.SaveTemplate() != report::TSestError::seOK)
        return false;
    soubor = jmeno;
    return true;
}

TTiskSestav::TTiskSestav(app::THlavniData& data, const report::TTiskarny& tiskarny)
    : m_hlavni(data), m_tiskarny(tiskarny) {}

void TTiskSestav::TiskSestavy(int uloha) {
    // The job's default data is replaced whole by an entry registered in m_data for that job;
    // without a master dataset the job is reported as unavailable.
    TDataUlohy d = DataUlohy(m_hlavni, uloha);
    if (auto i = m_data.find(uloha); i != m_data.end())
        d = i->second;
    if (d.master == nullptr) {
        app::showInfo(m_hlavni.Vyzvy(),
                      QStringLiteral("Tato tisková sestava zatím není k dispozici."));
        return;
    }
    // The operations object keeps pointers to the dialogs, information and designer objects, which
    // are locals declared before the dialog, so they outlive its run.
    TKomponentyTisku komponenty(m_hlavni, uloha, d);
    TDialogyVyzev dialogy(m_hlavni.Vyzvy());
    TInformaceVyzev informace(m_hlavni.Vyzvy());
    komponenty.Sestava.Dialogy = &dialogy;
    report::TOperaceSestavy operace(komponenty.Sestava, m_tiskarny);
    operace.Informace = &informace;
    // "Editovat" opens the engine's designer unless the host gave one of its own.
    report::TNavrharSestav navrhar(operace);
    // A designer set on this object through Navrhar overrides the engine's own for this run.
    operace.Navrhar = Navrhar != nullptr ? Navrhar : &navrhar;
    app::Prompts& vyzvy = m_hlavni.Vyzvy();
    operace.SpustitOkno = [&vyzvy](QDialog& okno) { return vyzvy.runDialog(okno); };
    operace.Napoveda = [this](const QString& tema) { m_hlavni.Napoveda(tema); };

    TfrmTisk dlg(m_hlavni, komponenty, operace, uloha);
    app::TIniFile ini(m_hlavni.Kontext.SouborVoleb);
    const QString sekce = SekcePrint(m_hlavni);
    const QString klicTiskarny = QStringLiteral("DefaultPrinter") + QString::number(uloha);
    const QString klicFormulare = QStringLiteral("FRMName") + QString::number(uloha);
    // With no stored key, position 0 is selected.
    const int tiskarna = ini.ReadInteger(sekce, klicTiskarny, 0);
    // -1 stands for the system's current printer; any other position outside the list
    // selects none.
    dlg.cbxTiskarna->NastavIndex(tiskarna == -1 ? operace.PlatnaTiskarna(-1) : tiskarna);
    const QString formular = BezUvozovek(ini.ReadString(sekce, klicFormulare, QString()));
    // A stored name has its quotes removed; with none stored, the field shows the job's default
    // form.
    dlg.edtFormular->setText(formular.isEmpty() ? VychoziPredloha(uloha) : formular);

    // The dialog's result is not used; the ticked boxes alone decide what is saved afterwards.
    vyzvy.runDialog(dlg);

    // Whichever button closed the dialog.
    if (dlg.chckVychoziTiskarna->isChecked())
        ini.WriteInteger(sekce, klicTiskarny, dlg.cbxTiskarna->Index());
    if (dlg.chckVychoziFormular->isChecked())
        ini.WriteString(sekce, klicFormulare, u'"' + dlg.edtFormular->text() + u'"');
}

} // namespace arvelo::output
