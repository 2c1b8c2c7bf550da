#pragma once

#include <QComboBox>
#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace arvelo::report {

class TSestava;
class TTiskarny;

// The installed printers in the system's order; the selected position is what Print takes.
class TComboBoxPrinter final : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBoxPrinter(const TTiskarny& tiskarny, QWidget* parent = nullptr);
    // A position outside the list selects none.
    void NastavIndex(int index);
    int Index() const { return currentIndex(); }
    const TTiskarny& Tiskarny() const { return tiskarny_; }

private:
    const TTiskarny& tiskarny_;
};

// The templates of a folder: each entry shows the template's description (or its file name)
// and keeps the file's path in lower case; choosing one sets the report's template name.
class TComboBoxPredloha final : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBoxPredloha(QWidget* parent = nullptr);

    QString ReportDir;
    QString ReportMask = QStringLiteral("*.pts");
    bool ReportDirIgnore = true;
    TSestava* Report = nullptr;
    // Supplies the list instead of the folder (text, path).
    std::function<void(QList<QPair<QString, QString>>&)> OnNactiSeznam;

    // Fills the list again from the folder (or the event).
    void NactiSeznam();
    QString Soubor() const; // the selected entry's path
    // Selects the entry of a template path (letter case ignored) and sets the report's name.
    void NastavSoubor(const QString& soubor);

private:
    void Vybrano(int index);
};

// The print dialog component: which parts are shown, and the choices made; Execute gives
// 0 cancelled, 1 preview, 2 print, 3 edit.
class TPrintDialogTyp {
public:
    static constexpr int kZruseno = 0, kNahled = 1, kTisk = 2, kUpravit = 3;

    explicit TPrintDialogTyp(const TTiskarny& tiskarny) : tiskarny_(tiskarny) {}

    QString Titulek = QStringLiteral("Tisk");
    int Tiskarna = -1;
    int OdStranky = 1;
    int DoStranky = 9999;
    int Kopie = 1;
    bool ZobrazitTiskarnu = true;
    bool ZobrazitRozsah = true;
    bool ZobrazitPredlohy = true;
    bool NabidnoutAktualniStranku = true;
    bool NabidnoutJedenZaznam = false;
    bool NabidnoutDoSouboru = true;
    bool NabidnoutVychoziPredlohu = true;
    bool NabidnoutPozadi = false;
    bool ZobrazitVlastnosti = true;
    bool ZobrazitNahled = true;
    bool ZobrazitUpravit = true;
    // States of the check boxes.
    bool AktualniStranka = false;
    bool JedenZaznam = false;
    bool DoSouboru = false;
    bool VychoziPredloha = false;
    bool TisknoutPozadi = false;
    // The template list of the template group.
    TSestava* Report = nullptr;
    QString ReportDir;

    // Shows the form through spust (the host's modal seam); on a non-zero result stores the
    // choices back into the fields.
    int Execute(const std::function<bool(QDialog&)>& spust);

private:
    const TTiskarny& tiskarny_;
};

// The form of the component.
class TSestPrintDlg final : public QDialog {
    Q_OBJECT
public:
    TSestPrintDlg(const TPrintDialogTyp& nastaveni, const TTiskarny& tiskarny,
                  QWidget* parent = nullptr);

    int Vysledek() const { return vysledek_; }
    TComboBoxPrinter* cbxTiskarna;
    QLabel* lblTyp;
    QLabel* lblPort;
    QCheckBox* chckDoSouboru;
    QSpinBox* edtOd;
    QSpinBox* edtDo;
    QSpinBox* edtKopie;
    QCheckBox* chckAktualniStranka;
    QCheckBox* chckJedenZaznam;
    TComboBoxPredloha* cbxPredloha;
    QCheckBox* chckVychozi;
    QCheckBox* chckPozadi;
    QPushButton* btnTisk;
    QPushButton* btnNahled;
    QPushButton* btnStorno;
    QPushButton* btnUpravit;
    QPushButton* btnVlastnosti;

private:
    void Ukonci(int vysledek);
    void TiskarnaZmenena();

    const TTiskarny& tiskarny_;
    int vysledek_ = TPrintDialogTyp::kZruseno;
};

} // namespace arvelo::report
