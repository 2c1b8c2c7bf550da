#pragma once

#include "output/tiskova_uloha.h"
#include "report/preview/operace.h"

#include <QDialog>
#include <map>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace arvelo::report {
class TComboBoxPrinter;
class TTiskarny;
} // namespace arvelo::report

namespace arvelo::output {

// "Tisk": the printer and the template of a print job; prints, previews or opens the
// designer on the template, and keeps a program template ("_...") whole by editing a copy.
class TfrmTisk final : public QDialog {
    Q_OBJECT
public:
    TfrmTisk(app::THlavniData& data, TKomponentyTisku& komponenty, report::TOperaceSestavy& operace,
             int uloha, QWidget* parent = nullptr);

    report::TComboBoxPrinter* cbxTiskarna;
    QLineEdit* edtFormular;
    QPushButton* btnEditovat;
    QPushButton* btnStandardni;
    QPushButton* btnVyber;
    QPushButton* btnNapoveda;
    QCheckBox* chckVychoziTiskarna;
    QCheckBox* chckVychoziFormular;
    QPushButton* btnTisk;
    QPushButton* btnNahled;
    QPushButton* btnZpet;
    QPushButton* btnNastaveni;

    // The template box checked and set as the report's template; false after the warning.
    bool KontrolaFormulare();
    void Tisk();
    void Nahled();
    void Nastaveni();
    void Vyber();
    void Standardni();
    void Napoveda();
    void Editovat();
    // The designer's "save as": the name is asked for and the template always written into the
    // print-forms folder; false when cancelled or refused.
    bool UlozitPredlohuJako(report::TSestava& sestava, QString& soubor);

    // The result of the last engine call (print, preview, edit), for the caller and tests.
    report::TSestError PosledniVysledek() const { return m_vysledek; }

private:
    QString CestaFormulare(const QString& nazev) const;

    app::THlavniData& m_data;
    TKomponentyTisku& m_komponenty;
    report::TOperaceSestavy& m_operace;
    int m_uloha;
    report::TSestError m_vysledek = report::TSestError::seOK;
};

// The one entry every view prints through: binds the job's data and parameters to a report,
// shows "Tisk" and stores the defaults the user ticked.
class TTiskSestav {
public:
    TTiskSestav(app::THlavniData& data, const report::TTiskarny& tiskarny);

    // Data of a job whose view keeps its own tables (jobs 2-4).
    void NastavitData(int uloha, const TDataUlohy& d) { m_data[uloha] = d; }
    void TiskSestavy(int uloha);

    report::TNavrhar* Navrhar = nullptr;

private:
    app::THlavniData& m_hlavni;
    const report::TTiskarny& m_tiskarny;
    std::map<int, TDataUlohy> m_data;
};

} // namespace arvelo::output
