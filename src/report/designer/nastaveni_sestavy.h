#pragma once

#include "report/designer/navrh.h"
#include "report/model/page_setup.h"
#include "report/paper/formaty_papiru.h"
#include "report/paper/okraje_tiskarny.h"

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace arvelo::report {

class TSestavaTyp;

// "Formát papíru": a paper format shown ("Ukaž", read only) or a new one ("Přidej").
class TDlgFormatPapiru : public QDialog {
public:
    TDlgFormatPapiru(const TFormatPapiru& format, bool upravit, QWidget* parent = nullptr);
    // The values typed; an unreadable number keeps the format's.
    TFormatPapiru Format() const;

    QLineEdit* edtNazev = nullptr;
    QLineEdit* edtSirka = nullptr;
    QLineEdit* edtVyska = nullptr;
    QPushButton* btnKonec = nullptr;
    QPushButton* btnZpet = nullptr;

private:
    TFormatPapiru format_;
};

// What the page "Papír" of the report settings needs besides the report.
struct TProstrediSestDlg {
    QString iniSoubor;                   // the user paper formats
    TSestDialogy* dialogy = nullptr;     // questions
    std::function<bool(QDialog&)> spust; // the "Formát papíru" dialog
    // The printer the margins are checked against; none: the default printer.
    std::function<TMetrikyTiskarny(const TPageSetup&)> metriky;
    // The report whose groups "Ins" and "Del" change at once; none: the buttons are disabled.
    TSestavaTyp* skupiny = nullptr;
    bool sledPodle = false; // a new group names its field
    int skupina = 0;        // the group selected when the page opens
};

// A group while it is edited on the page "Skupiny".
struct TPolSkupE {
    int pole = 0;
    bool podleNazvu = false;
    bool zacatek = false;
    int vyskaZacatku = 24;
    bool konec = false;
    int vyskaKonce = 24;
    bool novaStranka = false;
};

// "Nastavení parametrů sestavy": the report's options, paper, grid and fixed sections. The
// page "Skupiny" is not built yet.
class TSestDlg : public QDialog {
public:
    enum class TStranka { Sestava, Papir, Rastr, Oddily, Skupiny };

    // With a page given only that page is shown (a double-click in a section: "Oddíly").
    TSestDlg(const TSestavaTyp& sestava, const QString& soubor, const TRastr& rastr,
             std::optional<TStranka> jenStranka = std::nullopt, QWidget* parent = nullptr,
             TProstrediSestDlg prostredi = {});

    // Konec: with the graphic grid the margins are checked against the printer first.
    void accept() override;
    const TPageSetup& Papir() const { return papir_; }
    const TListFormatu& Formaty() const { return formaty_; }

    // Writes the pages into the report (description, copies, pages, records, the template's
    // grid, sections and page-break flags); a height that is not a number keeps the old one.
    void Pouzij(TSestavaTyp& sestava) const;
    // The designer's grid as the "Rastr" page sets it.
    TRastr Rastr() const;

    QTabWidget* pcStranky = nullptr;
    // Sestava
    QLabel* lblSoubor = nullptr;
    QLineEdit* edtPopis = nullptr;
    QSpinBox* edtKopie = nullptr;
    QSpinBox* edtOdStranky = nullptr;
    QSpinBox* edtDoStranky = nullptr;
    QSpinBox* edtMaxZaznamu = nullptr;
    // Rastr
    QRadioButton* rbGraficky = nullptr;
    QRadioButton* rbZnakovy = nullptr;
    QCheckBox* chckZobrazovat = nullptr;
    QCheckBox* chckZarovnavat = nullptr;
    QLineEdit* edtRastrX = nullptr;
    QLineEdit* edtRastrY = nullptr;
    QComboBox* cbxRoztec = nullptr;
    QComboBox* cbxRadkovani = nullptr;
    // Papír
    QComboBox* cbxFormat = nullptr;
    QPushButton* btnUkaz = nullptr;
    QPushButton* btnPridej = nullptr;
    QPushButton* btnVynech = nullptr;
    QRadioButton* rbNaVysku = nullptr;
    QRadioButton* rbNaSirku = nullptr;
    QCheckBox* chckZmenaOrientace = nullptr;
    QSpinBox* edtLevy = nullptr;
    QSpinBox* edtPravy = nullptr;
    QSpinBox* edtHorni = nullptr;
    QSpinBox* edtDolni = nullptr;
    QSpinBox* edtSloupce = nullptr;
    QSpinBox* edtMezera = nullptr;
    QLabel* lblPapir = nullptr;
    QLabel* lblTisknutelna = nullptr;
    QLabel* lblStitek = nullptr;
    // Oddíly: Z, H, T, K, P
    std::array<QCheckBox*, 5> chckViditelny{};
    std::array<QLineEdit*, 5> edtVyska{};
    QCheckBox* chckTeloNaNovou = nullptr;
    QCheckBox* chckPoZacatku = nullptr;
    QCheckBox* chckPredKoncem = nullptr;
    QCheckBox* chckBezHlavy = nullptr;
    QCheckBox* chckBezPaty = nullptr;
    QCheckBox* chckKonecKPate = nullptr;
    // Skupiny
    QListWidget* lbSkupiny = nullptr;
    QPushButton* btnIns = nullptr;
    QPushButton* btnDel = nullptr;
    QComboBox* cbxPoleSkupiny = nullptr;
    QCheckBox* chckZacatek = nullptr;
    QLineEdit* edtVyskaZacatku = nullptr;
    QCheckBox* chckKonecSkupiny = nullptr;
    QLineEdit* edtVyskaKonce = nullptr;
    QCheckBox* chckNovaStranka = nullptr;
    QCheckBox* chckPodleNazvuSkupiny = nullptr;
    QPushButton* btnKonec = nullptr;
    QPushButton* btnStorno = nullptr;

    // "Ins" or "Del" changed the report's groups (recorded whatever the dialog's end).
    bool SkupinyZmeneny() const { return skupinyZmeneny_; }

private:
    void ZmenaTypu();
    void UlozSkupinu();
    void UkazSkupinu(int g);
    void VlozSkupinu();
    void ZrusSkupinu();
    void NaplnFormaty(int vybrany);
    void ZmenaPapiru();
    void UkazPapir();
    void Ukaz();
    void Pridej();
    void Vynech();

    TProstrediSestDlg prostredi_;
    TPageSetup papir_;
    TListFormatu formaty_;
    bool plnim_ = false;
    const TSestavaTyp& sestava_;
    std::vector<TPolSkupE> skupinyE_;
    int aktualniSkupina_ = -1;
    bool skupinyZmeneny_ = false;
};

} // namespace arvelo::report
