# Run by CPack once it has made the packages, just before it moves them to
# their folder: writes SHA256SUMS there, one "<hash>  <file>" line a package,
# as `sha256sum -c SHA256SUMS` reads it. Lines of other packages already
# listed there are kept, so one folder can hold the sums of several.
set(_dir "${CPACK_OUTPUT_FILE_PREFIX}")
if(_dir STREQUAL "")
  set(_dir "${CPACK_PACKAGE_DIRECTORY}")
endif()
set(_sums "${_dir}/SHA256SUMS")
set(_old "")
if(EXISTS "${_sums}")
  file(STRINGS "${_sums}" _old)
endif()
foreach(_package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(_name "${_package}" NAME)
  list(FILTER _old EXCLUDE REGEX "^[0-9a-f]+ [ *]${_name}$")
  file(SHA256 "${_package}" _hash)
  list(APPEND _old "${_hash}  ${_name}")
  message(STATUS "SHA256SUMS: ${_hash}  ${_name}")
endforeach()
list(JOIN _old "\n" _lines)
file(WRITE "${_sums}" "${_lines}\n")
