#pragma once

#include "report/designer/nastaveni_sestavy.h"
#include "report/designer/navrh.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <vector>

class QAction;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRubberBand;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace arvelo::report {

class TPanelPrvku;

class TOperaceSestavy;
class TFormSestE;
class TOddil;

// The zoom list of the designer and its factors.
const QStringList& SeznamZvetseni();
double FaktorZvetseni(int index);

// The view of one element: its rectangle at the zoom, its content, and the selection marks.
class TSesPrvek : public QWidget {
public:
    TSesPrvek(TFormSestE& form, TOddil& oddil, const TOdkazPrvku& odkaz);

    const TOdkazPrvku& Odkaz() const { return odkaz_; }
    // The handle under a point of the view (a 5 x 5 square), or moving.
    TUchop UchopNa(const QPoint& bod) const;
    void Umisti();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QRect Uchop(int cislo) const;

    TFormSestE& form_;
    TOddil& oddil_;
    TOdkazPrvku odkaz_;
    QPoint stisk_;
    bool tahne_ = false;
};

// One section band: as wide as the printable width, with a caption strip along its bottom.
class TOddil : public QWidget {
public:
    static constexpr int kVyskaPopisu = 16;

    TOddil(TFormSestE& form, int index, QWidget* parent);

    int Index() const { return index_; }
    void Sestav();         // element views
    void Umisti();         // size and element geometry at the zoom
    int VyskaPasu() const; // pixel height of the band without the caption strip
    // A press at a point of the band (pixels), from the band or passed on by an element.
    void Stisk(const QPoint& bod, Qt::KeyboardModifiers mod);
    void Tah(const QPoint& bod);
    void Uvolneni(const QPoint& bod, Qt::KeyboardModifiers mod);
    const std::vector<TSesPrvek*>& Prvky() const { return prvky_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    enum class TRezim { Nic, Pas, Vyska };
    TFormSestE& form_;
    int index_;
    std::vector<TSesPrvek*> prvky_;
    TRezim rezim_ = TRezim::Nic;
    QPoint stisk_;
    int puvodniVyska_ = 0;
    int nahledVysky_ = -1; // height while the caption strip is dragged
    QRubberBand* pas_ = nullptr;
};

// The paper: the visible sections stacked top to bottom at the current zoom.
class TPapir : public QWidget {
public:
    explicit TPapir(TFormSestE& form);
    void Sestav();
    void Umisti();
    const std::vector<TOddil*>& Oddily() const { return oddily_; }
    TOddil* Oddil(int index) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    TFormSestE& form_;
    std::vector<TOddil*> oddily_;
};

// "Oprava předlohy tiskové sestavy": the designer window over the editing model. Every change
// goes through the model; the window rebuilds its views from it afterwards.
class TFormSestE : public QDialog {
public:
    // The operations run the preview and print; without them both are disabled.
    TFormSestE(TNavrhSestavy& model, TOperaceSestavy* operace, QWidget* parent = nullptr);

    TNavrhSestavy& Model() { return model_; }
    double Zvetseni() const;
    void NastavZvetseni(int index);
    bool ZobrazitStrom() const;
    void NastavZobrazitStrom(bool zobrazit);

    // After a change of the model: views, tree, commands.
    void Obnov();
    // After a drag step: only geometry.
    void ObnovGeometrii();
    void AktualizujPrikazy();

    // Handles an arrow key (the paper or the tree has the focus); false when it is not one.
    bool KlavesaSipky(int key, Qt::KeyboardModifiers mod);

    // The commands, also for tests.
    void Ulozit();
    void UlozitJako();
    void Smazat();
    void Zpet();
    void Znovu();
    void Vystrihnout();
    void Kopirovat();
    void Vlozit();
    void Nahled();
    void Tisk();
    void Konec();
    void VyrovnatVse();
    void VyrovnatVybrane();
    // "Přidat uživatelskou funkci": a new function in the function dialog, appended on OK.
    void PridatFunkci();
    // "Upravit uživatelskou funkci": the function chosen (index), recorded whatever the answer.
    void UpravitFunkci(int index);
    void ZrusitFunkci();
    void NastaveniProstredi();
    // F1: the designer's help page through the operations' help seam.
    void Napoveda();
    // "&Tiskárna.." of the settings: the printer setup through the window seam.
    void NastaveniTiskarny();
    // "Vlastnosti prvku": a text element's dialog; a detail element opens the detail's own
    // designer (OtevritDetail).
    void VlastnostiPrvku();
    // The designer of detail index inside this one; what it saves is recorded here as
    // "změna detailu" when it closes.
    void OtevritDetail(int index);
    void NovaPredloha();
    // "Nastavení předlohy..."; a double-click in a section opens only its page ("Oddíly", or
    // "Skupiny" with the group selected).
    void NastaveniPredlohy(std::optional<TSestDlg::TStranka> stranka = std::nullopt,
                           int skupina = 0);

    // Controls by their names.
    QToolBar* tbPrikazy = nullptr;
    QAction* actUlozit = nullptr;
    QAction* actUlozitJako = nullptr;
    QAction* actSmazat = nullptr;
    QAction* actZpet = nullptr;
    QAction* actZnovu = nullptr;
    QAction* actVystrihnout = nullptr;
    QAction* actKopirovat = nullptr;
    QAction* actVlozit = nullptr;
    QAction* actNahled = nullptr;
    QAction* actTisk = nullptr;
    QAction* actKonec = nullptr;
    QAction* actNapoveda = nullptr;
    QAction* actVyrovnatVse = nullptr;
    QAction* actVyrovnatVybrane = nullptr;
    QAction* actNastaveniProstredi = nullptr;
    QAction* actVlastnosti = nullptr;
    QAction* actNova = nullptr;
    QAction* actNastaveniPredlohy = nullptr;
    QComboBox* cbxZoom = nullptr;
    QTabWidget* tcPalety = nullptr;
    QButtonGroup* grNastroje = nullptr;
    QComboBox* cbxPolozky = nullptr;
    QComboBox* cbxParametry = nullptr;
    QComboBox* cbxSkupiny = nullptr;
    QComboBox* cbxFunkce = nullptr;
    QComboBox* cbxDetaily = nullptr;
    QAction* actPrvniZaznam = nullptr;
    QAction* actPredchoziZaznam = nullptr;
    QAction* actDalsiZaznam = nullptr;
    QAction* actPosledniZaznam = nullptr;
    QAction* actPridatFunkci = nullptr;
    QAction* actUpravitFunkci = nullptr;
    QAction* actZrusitFunkci = nullptr;
    QLineEdit* edtLeft = nullptr;
    QLineEdit* edtTop = nullptr;
    QLineEdit* edtSirka = nullptr;
    QLineEdit* edtVyska = nullptr;
    QTreeWidget* tvPrvky = nullptr;
    QScrollArea* sbPapir = nullptr;
    TPapir* papir = nullptr;
    TPanelPrvku* pnlVlastnosti = nullptr;

    // The caption of an element in the tree (and in its view without a record).
    QString TextPrvku(const TKolbraReportElement& e) const;
    // What an element's view shows: the record's value when one is shown, else the caption.
    QString ZobrazenyText(const TKolbraReportElement& e) const;
    // Record navigation.
    void Krok(TStepDir smer);
    // The tool a palette button stands for, with its list's choice.
    void ZvolNastroj(int zakladniKod);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    // The element tree passes Ctrl and Shift arrows to the elements, as the paper does.
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    bool SpustOkno(QDialog& okno);
    void NaplnPolozky();
    QWidget* VytvorPalety();
    QWidget* VytvorPolohu();
    void NaplnStrom();
    void StromZvolen();
    void PolohaZadana();
    bool Zavrit();

    TNavrhSestavy& model_;
    TOperaceSestavy* operace_;
    int zoom_ = 6; // "100 %"
    bool bezi_ = false;
    bool zavira_ = false;
    bool plnimStrom_ = false;
};

} // namespace arvelo::report
