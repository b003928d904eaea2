# Writes the holiday rules file as a UTF-16 string literal:
#   cmake -DINPUT=holiday_rules.txt -DOUTPUT=holiday_rules_text.cpp -P embed_rules.cmake
file(READ ${INPUT} text)
string(FIND "${text}" ")rules\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the literal's delimiter )rules\"")
endif()
file(WRITE ${OUTPUT}.tmp
  "// Generated from holiday_rules.txt by embed_rules.cmake; edit that file instead.\n"
  "#include \"precise/holiday_rules.h\"\n\n"
  "std::u16string_view precise::EmbeddedHolidayRules()\n{\n"
  "    return uR\"rules(${text})rules\";\n}\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
