#pragma once

#include "report/expr/user_functions.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace arvelo::report {

class TSestavaTyp;

// "Tvorba výrazu pro výpočet funkce": every property of one user function. The expression is
// checked by "Kontrola" against the report, whose fields, parameters, functions and system
// variables the lists insert at the caret as references.
class TDlgFunkce : public QDialog {
public:
    // index is the function's position in the report's list (the count for a new one): only the
    // functions before it are offered for insertion, as a later one would still hold the
    // previous record's value.
    TDlgFunkce(const TRadekFunkce& funkce, int index, const TSestavaTyp& sestava,
               QWidget* parent = nullptr);

    // The function with the dialog's values; its running state is the original's.
    TRadekFunkce Funkce() const;
    // "Kontrola": the engine's check, its message through the report's message seam and the
    // caret at the error. True when the expression is sound.
    bool Kontrola();

    QLineEdit* edtNazev = nullptr;
    QLineEdit* edtPopis = nullptr;
    QLineEdit* edtVyraz = nullptr;
    QComboBox* cbxVestavene = nullptr;
    QComboBox* cbxPolozky = nullptr;
    QComboBox* cbxParametry = nullptr;
    QComboBox* cbxFunkce = nullptr;
    QComboBox* cbxPromenne = nullptr;
    QPushButton* btnKontrola = nullptr;
    QComboBox* cbxTypVysledku = nullptr;
    QLineEdit* edtPocatecni = nullptr;
    QComboBox* cbxNulovani = nullptr;
    QComboBox* cbxAgregace = nullptr;
    QSpinBox* edtPresnost = nullptr;
    QSpinBox* edtDesetinna = nullptr;
    QComboBox* cbxFormat = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnStorno = nullptr;

private:
    void Vloz(const QString& text);
    void TypZmenen();

    TRadekFunkce puvodni_;
    const TSestavaTyp& sestava_;
};

} // namespace arvelo::report
