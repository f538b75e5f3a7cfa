# Installs the build CONSTRUCTION twice under BROUILLON, once into a prefix
# and once staged (DESTDIR) for /usr as a package does, and checks each tree:
# the program and what it needs in one folder, the launcher on the PATH that
# leads to it, the menu entry's keys, the icons, and samples dated of the
# installation. Any difference is a fatal error that names it.
cmake_minimum_required(VERSION 3.25)

set(erreurs "")
macro(ecart message)
  string(APPEND erreurs "\n  ${message}")
endmacro()
# An error unless `valeur` is `prevu`; `quoi` names what was read.
macro(egal valeur prevu quoi)
  if(NOT "${valeur}" STREQUAL "${prevu}")
    ecart("${quoi} : \"${valeur}\" au lieu de \"${prevu}\"")
  endif()
endmacro()

# Seconds since the epoch of a file's last change.
function(date_de fichier sortie)
  file(TIMESTAMP "${fichier}" secondes "%s" UTC)
  set(${sortie} "${secondes}" PARENT_SCOPE)
endfunction()

# Width and height of a PNG, read from its header.
function(taille_png fichier sortie)
  file(READ "${fichier}" entete OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${entete}" 0 8 largeur)
  string(SUBSTRING "${entete}" 8 8 hauteur)
  math(EXPR largeur "0x${largeur}")
  math(EXPR hauteur "0x${hauteur}")
  set(${sortie} "${largeur}x${hauteur}" PARENT_SCOPE)
endfunction()

function(verifie racine prefixe)
  set(erreurs "")
  set(dossier "${racine}/lib/ulbo-du-belsor")
  foreach(nom UlboDuBelsor UlboDuBelsor.frf UlboDuBelsor.pdf Tarvelle-exemple.KVT
              Tournoi-exemple.csv)
    if(NOT EXISTS "${dossier}/${nom}")
      ecart("${dossier}/${nom} absent")
    endif()
  endforeach()
  execute_process(COMMAND test -x "${dossier}/UlboDuBelsor" RESULT_VARIABLE executable)
  egal("${executable}" 0 "test -x ${dossier}/UlboDuBelsor")

  # The samples are dated of the installation, not of the build.
  foreach(nom Tarvelle-exemple.KVT Tournoi-exemple.csv)
    if(EXISTS "${dossier}/${nom}")
      date_de("${dossier}/${nom}" quand)
      if(quand LESS debut)
        ecart("${nom} date de la construction, pas de l'installation")
      endif()
    endif()
  endforeach()

  # The launcher is a link that resolves to the program itself, so that the
  # program finds its folder through it.
  set(lanceur "${racine}/bin/ulbo-du-belsor")
  if(NOT IS_SYMLINK "${lanceur}")
    ecart("${lanceur} absent ou pas un lien")
  endif()
  file(REAL_PATH "${lanceur}" cible)
  file(REAL_PATH "${dossier}/UlboDuBelsor" programme)
  egal("${cible}" "${programme}" "cible de ${lanceur}")

  # The menu entry.
  set(entree "${racine}/share/applications/ulbo-du-belsor.desktop")
  if(NOT EXISTS "${entree}")
    ecart("${entree} absent")
  else()
    file(STRINGS "${entree}" lignes ENCODING UTF-8)
    list(GET lignes 0 premiere)
    egal("${premiere}" "[Desktop Entry]" "premiere ligne")
    foreach(cle Type Name Comment Exec Icon Categories Terminal)
      set(${cle} "")
    endforeach()
    foreach(ligne IN LISTS lignes)
      if(ligne MATCHES "^([A-Za-z]+)=(.*)$")
        set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      endif()
    endforeach()
    egal("${Type}" "Application" "Type")
    egal("${Name}" "Ulbo du Belsor" "Name")
    egal("${Comment}" "Classement des clubs d'un tournoi de bridge duplicate" "Comment")
    egal("${Categories}" [[Office;]] "Categories")
    egal("${Terminal}" "false" "Terminal")
    # Exec names the launcher, found on the PATH in <prefix>/bin.
    egal("${Exec}" "ulbo-du-belsor" "Exec")
    egal("${Icon}" "ulbo-du-belsor" "Icon")
    foreach(cote 48 64 128 256)
      set(icone "${racine}/share/icons/hicolor/${cote}x${cote}/apps/${Icon}.png")
      if(EXISTS "${icone}")
        taille_png("${icone}" taille)
        egal("${taille}" "${cote}x${cote}" "taille de ${icone}")
      else()
        ecart("${icone} absent")
      endif()
    endforeach()
  endif()

  # Nothing else than the above, and nothing outside the prefix.
  file(GLOB_RECURSE poses LIST_DIRECTORIES false RELATIVE "${racine}" "${racine}/*")
  list(SORT poses)
  set(prevus bin/ulbo-du-belsor
      lib/ulbo-du-belsor/Tarvelle-exemple.KVT lib/ulbo-du-belsor/Tournoi-exemple.csv
      lib/ulbo-du-belsor/UlboDuBelsor lib/ulbo-du-belsor/UlboDuBelsor.frf
      lib/ulbo-du-belsor/UlboDuBelsor.pdf
      share/applications/ulbo-du-belsor.desktop
      share/icons/hicolor/128x128/apps/ulbo-du-belsor.png
      share/icons/hicolor/256x256/apps/ulbo-du-belsor.png
      share/icons/hicolor/48x48/apps/ulbo-du-belsor.png
      share/icons/hicolor/64x64/apps/ulbo-du-belsor.png)
  list(SORT prevus)
  egal("${poses}" "${prevus}" "fichiers poses")
  set(erreurs "${erreurs}" PARENT_SCOPE)
endfunction()

string(TIMESTAMP debut "%s" UTC)
file(REMOVE_RECURSE "${BROUILLON}")

# Into a prefix.
set(prefixe "${BROUILLON}/prefixe")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${CONSTRUCTION}" --prefix "${prefixe}"
                RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install --prefix a echoue :\n${sortie}")
endif()
verifie("${prefixe}" "${prefixe}")
set(tout "${erreurs}")

# Staged for /usr: everything under DESTDIR, nothing in /usr itself.
set(etape "${BROUILLON}/etape")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${etape}"
                        ${CMAKE_COMMAND} --install "${CONSTRUCTION}" --prefix /usr
                RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install avec DESTDIR a echoue :\n${sortie}")
endif()
verifie("${etape}/usr" "/usr")
string(APPEND tout "${erreurs}")

if(NOT tout STREQUAL "")
  message(FATAL_ERROR "Installation incorrecte :${tout}")
endif()
message(STATUS "Installation conforme dans ${prefixe} et ${etape}/usr")
