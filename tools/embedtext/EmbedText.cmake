# Writes a text file into a C++ source as one character array.
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -P EmbedText.cmake
# The array is qm::<SYMBOL>, the file's bytes followed by a terminating zero.
file(READ "${INPUT}" QM_TEXT)
set(QM_DELIMITER "qmtext")
string(FIND "${QM_TEXT}" ")${QM_DELIMITER}\"" QM_CLASH)
if(NOT QM_CLASH EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string delimiter")
endif()
file(WRITE "${OUTPUT}.tmp"
     "// Made by the build from ${INPUT}; do not edit.\nnamespace qm {\nextern const char ${SYMBOL}[];\n"
     "const char ${SYMBOL}[] = R\"${QM_DELIMITER}(${QM_TEXT})${QM_DELIMITER}\";\n}  // namespace qm\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
