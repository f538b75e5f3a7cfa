// The prepared report's outputs: PDF, printing, and the prepared-report
// file (.frp) that the preview saves and loads again.
#pragma once

#include <QString>
#include <functional>

#include "pages.h"

class QPrinter;

namespace ulbo::rapport {

// The document the report makes: the title of its PDF (saved or printed to
// a file) and of its print job, and the name the save dialog proposes; the
// creator written in its PDF.
QString TitreDocument();
QString CreateurDocument();

// Told after each page written: `fait` pages of `total`.
using Avancement = std::function<void(int fait, int total)>;

// Output. Each throws ErreurRapport when it fails, its message naming the
// file and the reason. A file is replaced only once complete: on failure
// the file that was there stays as it was and no temporary file is left.
void EcritPdf(const RapportPrepare& pages, const QString& chemin,
              const Avancement& avancement = {});
void EnregistreRapportPrepare(const RapportPrepare& pages, const QString& chemin,
                              const Avancement& avancement = {});
// Refuses a file holding more than a page can (see sortie.cpp for the
// bounds), saying why.
RapportPrepare LitRapportPrepare(const QString& chemin);
// Prints the pages in the printer's page range (all when none).
void Imprime(const RapportPrepare& pages, QPrinter& imprimante, const Avancement& avancement = {});

}  // namespace ulbo::rapport
