// The club ranking's pure logic: record lines, fixed-point values, the text
// table, the results analysis, the ranking and the report values.
//
// Everything here works on Windows-1252 bytes held in std::string and depends
// on the standard library only, so tests, benchmarks and fuzzers call it with
// plain arguments. The Qt windows above it decode bytes only where text is
// shown, printed or saved.
//
// One header per concept; this one gives them all.
#pragma once

#include "analyse.h"
#include "champs.h"
#include "classement.h"
#include "erreurs.h"
#include "table_texte.h"
#include "valeurs_rapport.h"
