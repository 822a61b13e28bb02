# cmake/sha256sums.cmake as CPack runs it: the sums go beside where the
# packages end up, each package's line is replaced when it is made again,
# and lines of other packages stay.
#   cmake -DSCRIPT=cmake/sha256sums.cmake -DWORK=<empty folder> -P sha256sums_test.cmake
file(REMOVE_RECURSE "${WORK}")
set(made "${WORK}/_CPack_Packages")
set(out "${WORK}/out")
file(MAKE_DIRECTORY "${made}" "${out}")

function(expect_line name)
  file(SHA256 "${made}/${name}" hash)
  file(STRINGS "${out}/SHA256SUMS" lines REGEX " [ *]${name}$")
  if(NOT lines STREQUAL "${hash}  ${name}")
    message(FATAL_ERROR "SHA256SUMS lists ${name} as '${lines}', expected '${hash}  ${name}'")
  endif()
endfunction()

function(package name content)
  file(WRITE "${made}/${name}" "${content}")
  set(CPACK_PACKAGE_FILES "${made}/${name}")
  set(CPACK_OUTPUT_FILE_PREFIX "${out}")
  include("${SCRIPT}")
endfunction()

file(WRITE "${out}/SHA256SUMS"
     "0000000000000000000000000000000000000000000000000000000000000000  other.zip\n")
package(Barkeep-1.0-win64.zip "one")
expect_line(Barkeep-1.0-win64.zip)
package(Barkeep-1.0-linux-x86_64.tar.gz "two")
expect_line(Barkeep-1.0-win64.zip)
expect_line(Barkeep-1.0-linux-x86_64.tar.gz)
package(Barkeep-1.0-win64.zip "one, made again")
expect_line(Barkeep-1.0-win64.zip)

file(STRINGS "${out}/SHA256SUMS" all)
list(LENGTH all n)
if(NOT n EQUAL 3 OR NOT all MATCHES "  other\\.zip")
  message(FATAL_ERROR "SHA256SUMS holds ${n} lines: ${all}")
endif()
file(READ "${out}/SHA256SUMS" text)
if(NOT text MATCHES "\n$")
  message(FATAL_ERROR "SHA256SUMS does not end with a line end")
endif()
