#pragma once

#include <QString>

namespace arvelo::app {

class THlavniData;

// The batch mode's printed outputs: the income statement (job 1) run through its print
// template by the report engine into a file of one of the engine's formats, or sent to a
// printer queue.
namespace batch {

// The formats written through the report engine: pdf, html, rtf, txt, svg, emf, wmf.
bool JeFormatTisku(const QString& format);

struct TTiskDavky {
    QString format;   // one of JeFormatTisku's, or empty with a printer
    QString sablona;  // template name; empty: the stored default or "_VYSLED"
    QString tiskarna; // printer queue; empty: write a file
    QString vystup;   // file (or the name pattern of the per-page formats); empty: stdout
    int uloha = 1;    // the print job: 1 the statement, 4 the comparison
};

// Prints the prepared job (the statement: groups and their lines linked); returns the exit
// status.
int TisknoutSestavu(THlavniData& data, const TTiskDavky& tisk);

} // namespace batch
} // namespace arvelo::app
