# Writes the version manifest "qdVersions.txt" into the installed program folder:
# the suite's programs found there, each with the project version and the SHA-256
# of its installed file, sorted by name. Run by the install step with
# QD_MANIFEST_FOLDER and QD_MANIFEST_VERSION set.
set(_programs dolm Dravimor qdUpdate qdUpload)
list(SORT _programs)
set(_text "qdVersions 1\n")
foreach(_p IN LISTS _programs)
    if(EXISTS "${QD_MANIFEST_FOLDER}/${_p}")
        file(SHA256 "${QD_MANIFEST_FOLDER}/${_p}" _sha)
        string(APPEND _text "${_p}\t${QD_MANIFEST_VERSION}\t${_sha}\n")
    endif()
endforeach()
# Written beside and renamed, so a reader never sees half a file.
file(WRITE "${QD_MANIFEST_FOLDER}/qdVersions.txt.new" "${_text}")
file(RENAME "${QD_MANIFEST_FOLDER}/qdVersions.txt.new" "${QD_MANIFEST_FOLDER}/qdVersions.txt")
message(STATUS "Version manifest: ${QD_MANIFEST_FOLDER}/qdVersions.txt")
