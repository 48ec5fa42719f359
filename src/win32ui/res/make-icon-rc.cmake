# Turns the icon's text picture into the two resources of an icon, written as raw resource data:
# the image (a 32-bit BITMAPINFOHEADER picture with its AND mask, rows bottom up) and the icon
# directory that names it. Run with -DINPUT=<picture> -DOUTPUT=<rc file>.
file(STRINGS "${INPUT}" lines)
set(chars "")
set(values "")
set(rows "")
foreach(line IN LISTS lines)
  if(line MATCHES "^colour '(.)' ([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])")
    list(APPEND chars "${CMAKE_MATCH_1}")
    list(APPEND values "${CMAKE_MATCH_2}")
  elseif(line MATCHES "^\\|(.*)\\|$")
    list(APPEND rows "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(LENGTH rows height)
if(NOT height EQUAL 32)
  message(FATAL_ERROR "${INPUT}: 32 rows expected, ${height} found")
endif()
list(REVERSE rows)

set(pixels "")
set(mask "")
foreach(row IN LISTS rows)
  string(LENGTH "${row}" width)
  if(NOT width EQUAL 32)
    message(FATAL_ERROR "${INPUT}: a row of ${width} pixels: ${row}")
  endif()
  set(line "")
  set(bits 0)
  foreach(x RANGE 31)
    string(SUBSTRING "${row}" ${x} 1 ch)
    list(FIND chars "${ch}" index)
    if(index LESS 0)
      message(FATAL_ERROR "${INPUT}: no colour for '${ch}'")
    endif()
    list(GET values ${index} argb)
    string(APPEND line " 0x${argb}L,")
    string(SUBSTRING "${argb}" 0 2 alpha)
    if(alpha STREQUAL "00")
      # Bit 7 of the first byte is the leftmost pixel; the bytes go out as one little-endian DWORD.
      math(EXPR byte "${x} / 8")
      math(EXPR bit "${byte} * 8 + 7 - ${x} % 8")
      math(EXPR bits "${bits} | (1 << ${bit})")
    endif()
  endforeach()
  string(APPEND pixels "  ${line}\n")
  math(EXPR bits "${bits}" OUTPUT_FORMAT HEXADECIMAL)
  string(APPEND mask " ${bits}L,")
endforeach()
string(REGEX REPLACE ",$" "" mask "${mask}")

# 40 header bytes, 32 x 32 x 4 pixel bytes and 32 rows of 4 mask bytes.
file(WRITE "${OUTPUT}" "// Made from ${INPUT}; do not edit.
1 3
BEGIN
  40L, 32L, 64L, 1, 32, 0L, 4224L, 0L, 0L, 0L, 0L,
${pixels} ${mask}
END

1 14
BEGIN
  0, 1, 1, 0x2020, 0x0000, 1, 32, 4264L, 1
END
")
