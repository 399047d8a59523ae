# Writes index.html and sw.js into WEB_DIR from their templates in PAGE_DIR: the version is the
# project's VERSION and a checksum of FILES (so any rebuilt file makes a new one, and the
# service worker a new cache); the page learns the sizes of START_FILES and THEME_PACKS (in
# theme order) for its progress bar.
# cmake -DWEB_DIR=... -DPAGE_DIR=... -DVERSION=... -DFILES=a;b -DSTART_FILES=a;b -DTHEME_PACKS=a;b
#       -DLEVELS_PER_THEME=12 -P WritePage.cmake
set(sums "")
foreach(file ${FILES})
  file(MD5 ${WEB_DIR}/${file} sum)
  string(APPEND sums "${file} ${sum}\n")
endforeach()
string(MD5 all "${sums}")
string(SUBSTRING ${all} 0 12 short)
set(version "${VERSION}-${short}")

# sizes(OUT files...): "name": bytes, ... of the files.
function(sizes out)
  set(list "")
  foreach(file ${ARGN})
    file(SIZE ${WEB_DIR}/${file} size)
    if(list)
      string(APPEND list ", ")
    endif()
    string(APPEND list "\"${file}\": ${size}")
  endforeach()
  set(${out} "${list}" PARENT_SCOPE)
endfunction()
sizes(start_sizes ${START_FILES})
sizes(pack_sizes ${THEME_PACKS})
set(files "")
foreach(file ${FILES})
  if(files)
    string(APPEND files ", ")
  endif()
  string(APPEND files "\"${file}\"")
endforeach()

set(START_JSON "{\"version\": \"${version}\", \"files\": {${start_sizes}}, \"packs\": {${pack_sizes}}, \"levelsPerTheme\": ${LEVELS_PER_THEME}}")
set(OFFLINE_VERSION "${version}")
set(OFFLINE_FILES "[${files}]")
configure_file(${PAGE_DIR}/index.html ${WEB_DIR}/index.html @ONLY)
configure_file(${PAGE_DIR}/sw.js ${WEB_DIR}/sw.js @ONLY)
