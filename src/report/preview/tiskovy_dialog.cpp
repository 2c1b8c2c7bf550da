/*
 * Builds the print dialog. TPrintDialogTyp holds the settings; Execute makes a TSestPrintDlg from
 * them, shows it through the host's modal function or exec, and on any result other than cancel
 * copies the controls' states back into its fields. The form lays out printer, page-range,
 * template and background groups, and the Zobrazit and Nabidnout flags decide which of them are
 * visible. Each button ends the dialog with its result code through Ukonci. TComboBoxPrinter lists
 * the queues by their position in TTiskarny::Seznam, and TComboBoxPredloha fills from a folder or
 * a host callback and names the report after the chosen file.
 */
#include "report/preview/tiskovy_dialog.h"

#include "report/preview/tiskarny.h"
#include "report/template/sestava.h"
#include "report/template/soubor_predlohy.h"
#include "report/template/tokeny.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace arvelo::report {

TComboBoxPrinter::TComboBoxPrinter(const TTiskarny& tiskarny, QWidget* parent)
    : QComboBox(parent), tiskarny_(tiskarny) {
    setObjectName(QStringLiteral("cbxTiskarna"));
    for (const TInfoTiskarny& t : tiskarny.Seznam())
        addItem(t.nazev);
}

void TComboBoxPrinter::NastavIndex(int index) {
    // setCurrentIndex(-1) clears the selection. For example, index 5 with three printers selects
    // none instead of leaving the old choice in place.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

TComboBoxPredloha::TComboBoxPredloha(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("cbxPredloha"));
    // activated is emitted only when the user picks an item, not on setCurrentIndex, so
    // NastavSoubor calls Vybrano itself.
    connect(this, &QComboBox::activated, this, &TComboBoxPredloha::Vybrano);
}

namespace {

// The description of a template's I,0 record, empty when it has none.
QString PopisPredlohy(const QString& soubor) {
    // A file that cannot be read gives no description, and the list then shows its file name.
    const std::optional<TPredloha> radky = CtiSouborPredlohy(soubor);
    if (!radky)
        return QString();
    for (const QString& radek : *radky) {
        TCtecTokenu t(radek);
        if (t.Text() == u"I" && t.Cislo(-1) == 0)
            return t.Text();
    }
    return QString();
}

} // namespace

void TComboBoxPredloha::NactiSeznam() {
    clear();
    QList<QPair<QString, QString>> seznam;
    // A host callback replaces the folder scan entirely; in both cases the paths are lower-cased
    // when they are added.
    if (OnNactiSeznam) {
        OnNactiSeznam(seznam);
    } else {
        QString slozka = ReportDir;
        // With ReportDirIgnore the executable's own folder is scanned. The instance check avoids
        // applicationDirPath when no QCoreApplication exists, and ReportDir is used in that case.
        if (ReportDirIgnore && QCoreApplication::instance() != nullptr)
            slozka = QCoreApplication::applicationDirPath();
        QDir dir(slozka);
        // Listed by name without regard to case, as the host's file system returns them.
        const QFileInfoList soubory =
            dir.entryInfoList({ReportMask}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& f : soubory) {
            const QString popis = PopisPredlohy(f.absoluteFilePath());
            // The entry's text is the template's description, or else its file name; the entry's
            // data is the absolute path.
            seznam.append({popis.isEmpty() ? f.fileName() : popis, f.absoluteFilePath()});
        }
    }
    for (const auto& [text, cesta] : seznam)
        addItem(text, cesta.toLower());
}

QString TComboBoxPredloha::Soubor() const {
    return currentData().toString();
}

// The comparison ignores case because the stored paths are lower-cased. On a match the code also
// calls Vybrano, since setCurrentIndex emits no activated signal. With no match the selection is
// cleared and the report's name is left as it was.
void TComboBoxPredloha::NastavSoubor(const QString& soubor) {
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString().compare(soubor, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            Vybrano(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

void TComboBoxPredloha::Vybrano(int index) {
    // Nothing happens without a report, or for the empty selection (-1).
    if (Report == nullptr || index < 0)
        return;
    // The list keeps lower-cased paths; the name given to the report is the file's own.
    const QString cesta = itemData(index).toString();
    const QFileInfo f(cesta);
    QDir dir(f.absolutePath());
    QString jmeno = f.fileName();
    // Scans the folder for a name that differs only in case. For example, a stored "faktura.pts"
    // becomes "Faktura.pts" when the folder lists it that way. Without a match, or when the folder
    // cannot be listed, the lower-cased name is kept.
    for (const QString& e : dir.entryList(QDir::Files))
        if (e.compare(jmeno, Qt::CaseInsensitive) == 0)
            jmeno = e;
    Report->SetReportName(jmeno);
}

int TPrintDialogTyp::Execute(const std::function<bool(QDialog&)>& spust) {
    // The form lives on the stack only for this call, so the choices must be copied out before
    // returning. The value spust returns is ignored; the result comes from Vysledek, which Ukonci
    // sets.
    TSestPrintDlg dlg(*this, tiskarny_);
    if (spust)
        spust(dlg);
    else
        dlg.exec();
    const int vysledek = dlg.Vysledek();
    // Cancel keeps every field unchanged. Closing the window also counts as cancel, because
    // vysledek_ stays at its kZruseno default.
    if (vysledek == kZruseno)
        return vysledek;
    // Tiskarna becomes -1 when no printer is selected.
    Tiskarna = dlg.cbxTiskarna->Index();
    OdStranky = dlg.edtOd->value();
    DoStranky = dlg.edtDo->value();
    Kopie = dlg.edtKopie->value();
    AktualniStranka = dlg.chckAktualniStranka->isChecked();
    JedenZaznam = dlg.chckJedenZaznam->isChecked();
    DoSouboru = dlg.chckDoSouboru->isChecked();
    VychoziPredloha = dlg.chckVychozi->isChecked();
    TisknoutPozadi = dlg.chckPozadi->isChecked();
    return vysledek;
}

TSestPrintDlg::TSestPrintDlg(const TPrintDialogTyp& n, const TTiskarny& tiskarny, QWidget* parent)
    : QDialog(parent), tiskarny_(tiskarny) {
    setObjectName(QStringLiteral("SestPrintDlg"));
    setWindowTitle(n.Titulek);
    // Two columns: the groups on the left take the stretch, and the buttons sit on the right.
    auto* hlavni = new QHBoxLayout(this);
    auto* vlevo = new QVBoxLayout;
    hlavni->addLayout(vlevo, 1);

    auto* grTiskarna = new QGroupBox(QStringLiteral("Tiskárna"), this);
    grTiskarna->setObjectName(QStringLiteral("grTiskarna"));
    auto* gt = new QGridLayout(grTiskarna);
    cbxTiskarna = new TComboBoxPrinter(tiskarny, grTiskarna);
    gt->addWidget(cbxTiskarna, 0, 0, 1, 2);
    btnVlastnosti = new QPushButton(QStringLiteral("&Vlastnosti..."), grTiskarna);
    btnVlastnosti->setObjectName(QStringLiteral("btnVlastnosti"));
    btnVlastnosti->setVisible(n.ZobrazitVlastnosti);
    gt->addWidget(btnVlastnosti, 0, 2);
    gt->addWidget(new QLabel(QStringLiteral("Typ:"), grTiskarna), 1, 0);
    lblTyp = new QLabel(grTiskarna);
    lblTyp->setObjectName(QStringLiteral("lblTyp"));
    gt->addWidget(lblTyp, 1, 1, 1, 2);
    gt->addWidget(new QLabel(QStringLiteral("Umístění:"), grTiskarna), 2, 0);
    lblPort = new QLabel(grTiskarna);
    lblPort->setObjectName(QStringLiteral("lblPort"));
    gt->addWidget(lblPort, 2, 1, 1, 2);
    chckDoSouboru = new QCheckBox(QStringLiteral("Tisknout do &souboru"), grTiskarna);
    chckDoSouboru->setObjectName(QStringLiteral("chckDoSouboru"));
    chckDoSouboru->setVisible(n.NabidnoutDoSouboru);
    gt->addWidget(chckDoSouboru, 3, 0, 1, 3);
    // A hidden group still owns its controls, and Execute still reads them back.
    grTiskarna->setVisible(n.ZobrazitTiskarnu);
    vlevo->addWidget(grTiskarna);

    auto* grRozsah = new QGroupBox(QStringLiteral("Rozsah stránek:"), this);
    grRozsah->setObjectName(QStringLiteral("grRozsah"));
    auto* gr = new QGridLayout(grRozsah);
    // Makes one labelled spin box in the range group. Values outside 1..9999 are clamped: for
    // example, 0 becomes 1 and 9999 stays 9999. The label's buddy lets its & shortcut move focus
    // to the box.
    const auto pole = [&](const QString& nazev, const QString& popis, int hodnota, int radek) {
        auto* s = new QSpinBox(grRozsah);
        s->setObjectName(nazev);
        s->setRange(1, 9999);
        s->setValue(std::clamp(hodnota, 1, 9999));
        auto* l = new QLabel(popis, grRozsah);
        l->setBuddy(s);
        gr->addWidget(l, radek, 0);
        gr->addWidget(s, radek, 1);
        return s;
    };
    edtOd = pole(QStringLiteral("edtOd"), QStringLiteral("&Od stránky:"), n.OdStranky, 0);
    edtDo = pole(QStringLiteral("edtDo"), QStringLiteral("&Do stránky:"), n.DoStranky, 1);
    edtKopie = pole(QStringLiteral("edtKopie"), QStringLiteral("&Počet kopií:"), n.Kopie, 2);
    chckAktualniStranka = new QCheckBox(QStringLiteral("&Tisknout &aktuální stránku"), grRozsah);
    chckAktualniStranka->setObjectName(QStringLiteral("chckAktualniStranka"));
    chckAktualniStranka->setVisible(n.NabidnoutAktualniStranku);
    chckAktualniStranka->setChecked(n.AktualniStranka);
    gr->addWidget(chckAktualniStranka, 3, 0, 1, 2);
    chckJedenZaznam = new QCheckBox(QStringLiteral("Tisknout pouze &jeden záznam"), grRozsah);
    chckJedenZaznam->setObjectName(QStringLiteral("chckJedenZaznam"));
    chckJedenZaznam->setVisible(n.NabidnoutJedenZaznam);
    chckJedenZaznam->setChecked(n.JedenZaznam);
    gr->addWidget(chckJedenZaznam, 4, 0, 1, 2);
    grRozsah->setVisible(n.ZobrazitRozsah);
    vlevo->addWidget(grRozsah);

    auto* grPredloha = new QGroupBox(QStringLiteral("Tiskový formulář:"), this);
    grPredloha->setObjectName(QStringLiteral("grPredloha"));
    auto* gp = new QGridLayout(grPredloha);
    cbxPredloha = new TComboBoxPredloha(grPredloha);
    cbxPredloha->ReportDir = n.ReportDir;
    // An empty ReportDir makes the combo scan the application's folder instead.
    cbxPredloha->ReportDirIgnore = n.ReportDir.isEmpty();
    cbxPredloha->Report = n.Report;
    gp->addWidget(cbxPredloha, 0, 0);
    btnUpravit = new QPushButton(QStringLiteral("&Upravit..."), grPredloha);
    btnUpravit->setObjectName(QStringLiteral("btnUpravit"));
    btnUpravit->setVisible(n.ZobrazitUpravit);
    gp->addWidget(btnUpravit, 0, 1);
    chckVychozi = new QCheckBox(QStringLiteral("Nastavit jako výchozí &formulář"), grPredloha);
    chckVychozi->setObjectName(QStringLiteral("chckVychozi"));
    chckVychozi->setVisible(n.NabidnoutVychoziPredlohu);
    chckVychozi->setChecked(n.VychoziPredloha);
    gp->addWidget(chckVychozi, 1, 0, 1, 2);
    grPredloha->setVisible(n.ZobrazitPredlohy);
    // The template list is loaded only when its group is shown. NastavSoubor then selects the
    // report's current template and, through Vybrano, sets its name again.
    if (n.ZobrazitPredlohy) {
        cbxPredloha->NactiSeznam();
        if (n.Report != nullptr)
            cbxPredloha->NastavSoubor(n.Report->TemplatePath());
    }
    vlevo->addWidget(grPredloha);

    chckPozadi = new QCheckBox(QStringLiteral("Tisknout pozadí"), this);
    chckPozadi->setObjectName(QStringLiteral("chckPozadi"));
    chckPozadi->setVisible(n.NabidnoutPozadi);
    chckPozadi->setChecked(n.TisknoutPozadi);
    vlevo->addWidget(chckPozadi);

    auto* vpravo = new QVBoxLayout;
    btnTisk = new QPushButton(QStringLiteral("&Tisk"), this);
    btnTisk->setObjectName(QStringLiteral("btnTisk"));
    // As the default button, Tisk is pressed by Enter.
    btnTisk->setDefault(true);
    btnNahled = new QPushButton(QStringLiteral("&Náhled"), this);
    btnNahled->setObjectName(QStringLiteral("btnNahled"));
    btnNahled->setVisible(n.ZobrazitNahled);
    btnStorno = new QPushButton(QStringLiteral("Storno"), this);
    btnStorno->setObjectName(QStringLiteral("btnStorno"));
    vpravo->addWidget(btnTisk);
    vpravo->addWidget(btnNahled);
    vpravo->addWidget(btnStorno);
    vpravo->addStretch();
    hlavni->addLayout(vpravo);

    // Each button ends the dialog through Ukonci with its own code. Upravit and Nahled are
    // connected even when they are hidden.
    connect(btnTisk, &QPushButton::clicked, this, [this] { Ukonci(TPrintDialogTyp::kTisk); });
    connect(btnNahled, &QPushButton::clicked, this, [this] { Ukonci(TPrintDialogTyp::kNahled); });
    connect(btnUpravit, &QPushButton::clicked, this, [this] { Ukonci(TPrintDialogTyp::kUpravit); });
    connect(btnStorno, &QPushButton::clicked, this, [this] { Ukonci(TPrintDialogTyp::kZruseno); });
    // The signal is connected before NastavIndex, so a change of index fills the labels. The
    // explicit call after it covers the case where the index does not change and no signal fires;
    // for example, Tiskarna 0 when the combo already sits on its first item.
    connect(cbxTiskarna, &QComboBox::currentIndexChanged, this, &TSestPrintDlg::TiskarnaZmenena);
    cbxTiskarna->NastavIndex(n.Tiskarna);
    TiskarnaZmenena();
}

// Reads the list again from TTiskarny and shows the selected queue's make and model and its
// location. A position out of range, either no selection or a list that changed since the combo
// was filled, blanks both labels.
void TSestPrintDlg::TiskarnaZmenena() {
    const QList<TInfoTiskarny> seznam = tiskarny_.Seznam();
    const int i = cbxTiskarna->Index();
    lblTyp->setText(i >= 0 && i < seznam.size() ? seznam[i].typ : QString());
    lblPort->setText(i >= 0 && i < seznam.size() ? seznam[i].port : QString());
}

// Cancel rejects and every other button accepts, so exec's result alone separates cancel from the
// rest, and Vysledek tells which button was pressed.
void TSestPrintDlg::Ukonci(int vysledek) {
    vysledek_ = vysledek;
    if (vysledek == TPrintDialogTyp::kZruseno)
        reject();
    else
        accept();
}

} // namespace arvelo::report
