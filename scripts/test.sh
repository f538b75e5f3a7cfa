#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the dev build and all its tests;
#   2. every test again, built with AddressSanitizer and UndefinedBehavior-
#      Sanitizer, leak checking on (tests/lsan.supp lists what Qt and
#      fontconfig leak, nothing of ours);
#   3. each fuzz target of fuzz/ over its seed corpus for a fixed number of
#      runs with a fixed seed, so that a run is repeatable.
# Fails as soon as a build, a test, a sanitizer report or a fuzz target fails,
# and ends with the time each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)

declare -a durees=()
etape() {
    local nom=$1
    shift
    local debut=$SECONDS
    echo "=== ${nom}"
    "$@"
    durees+=("$(printf '%-34s %4d s' "${nom}" $((SECONDS - debut)))")
}

# Runs per fuzz target, side by side: most take under a minute on a quiet
# machine; the prepared-report target, which also lays the pages out in the
# preview's view at five zooms, about 800 runs a second, so some four
# minutes.
declare -A essais=(
    [table_texte_fuzz]=250000
    [nombres_fuzz]=180000
    [classement_fuzz]=200000
    [modele_fuzz]=450000
    [rapport_prepare_fuzz]=180000
)

# The sanitizers' settings for the fuzz targets. The asan test preset also
# checks use after return; here it would cost seven times the runs.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=${racine}/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

fuzz_un() {
    local cible=$1 dossier=$2
    local corpus="${racine}/fuzz/corpus/${cible}"
    local dict=()
    [ -f "${racine}/fuzz/${cible}.dict" ] && dict=("-dict=${racine}/fuzz/${cible}.dict")
    mkdir -p "${dossier}/nouveaux"
    # New inputs go to a scratch folder first, so the seed corpus in the
    # repository stays as it is. Comparison tracing is off: with it, the same
    # seed gave different runs (the operands it records vary between
    # processes); the dictionaries give the formats' words instead.
    QT_HASH_SEED=0 "build/fuzz/fuzz-bin/${cible}" -runs="${essais[$cible]}" -seed=1 -use_cmp=0 \
        -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 "${dict[@]}" \
        -artifact_prefix="${dossier}/" "${dossier}/nouveaux" "${corpus}" \
        >"${dossier}/journal" 2>&1
}

fuzz_tout() {
    local cibles=() dossiers=() pids=()
    for binaire in build/fuzz/fuzz-bin/*; do
        local cible
        cible=$(basename "${binaire}")
        if [ ! -d "fuzz/corpus/${cible}" ] || [ -z "${essais[$cible]:-}" ]; then
            echo "La cible ${cible} n'a pas de corpus ou pas de nombre d'essais" >&2
            return 1
        fi
    done
    for corpus in fuzz/corpus/*/; do
        local cible dossier
        cible=$(basename "${corpus}")
        if [ ! -x "build/fuzz/fuzz-bin/${cible}" ]; then
            echo "La cible ${cible} n'a pas ete construite" >&2
            return 1
        fi
        dossier="build/fuzz/runs/${cible}"
        rm -rf "${dossier}"
        mkdir -p "${dossier}"
        fuzz_un "${cible}" "${dossier}" &
        cibles+=("${cible}")
        dossiers+=("${dossier}")
        pids+=($!)
    done
    local echec=0
    for i in "${!cibles[@]}"; do
        local journal="${dossiers[$i]}/journal"
        if wait "${pids[$i]}"; then
            echo "${cibles[$i]}: $(grep -E '^Done [0-9]+ runs' "${journal}" || echo '?')" \
                "$(grep -E '^stat::peak_rss_mb' "${journal}" | tr -s ' ')"
        else
            echec=1
            echo "### ${cibles[$i]} a echoue ; fin du journal ${journal} :" >&2
            tail -n 60 "${journal}" >&2
            for entree in "${dossiers[$i]}"/crash-* "${dossiers[$i]}"/leak-* \
                "${dossiers[$i]}"/timeout-* "${dossiers[$i]}"/oom-*; do
                [ -f "${entree}" ] || continue
                echo "### entree en cause : ${entree} (rejouer : build/fuzz/fuzz-bin/${cibles[$i]} ${entree})" >&2
                head -c 512 "${entree}" | od -A d -c | head -n 20 >&2
            done
        fi
    done
    return ${echec}
}

etape "dependances" scripts/install-deps.sh
etape "dev : configuration" cmake --preset dev
etape "dev : construction" cmake --build --preset dev
etape "dev : tests" ctest --preset dev
etape "asan : configuration" cmake --preset asan
etape "asan : construction" cmake --build --preset asan
etape "asan : tests" ctest --preset asan
etape "fuzz : configuration" cmake --preset fuzz
etape "fuzz : construction" cmake --build --preset fuzz
etape "fuzz : essais" fuzz_tout

echo "=== Durees"
printf '%s\n' "${durees[@]}"
