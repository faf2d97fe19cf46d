# Writes the CTest file of a GoogleTest executable with one test per suite:
# every test of a suite runs in one process (the sanitizers' start and leak
# check cost about a second of CPU a process), and GoogleTest reports each
# test's own result inside it.
# Each test is named "<executable's module>:<suite>", since suites of one name
# live in several executables.
#   cmake -DESEGUIBILE=... -DMODULO=... -DUSCITA=... -DAMBIENTE=NAME=value -P SuiteDiTest.cmake
execute_process(COMMAND "${ESEGUIBILE}" --gtest_list_tests
                OUTPUT_VARIABLE elenco RESULT_VARIABLE esito TIMEOUT 60)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "${ESEGUIBILE} --gtest_list_tests failed (${esito}):\n${elenco}")
endif()
string(REPLACE ";" "\\;" elenco "${elenco}")
string(REPLACE "\n" ";" righe "${elenco}")
set(testo "")
foreach(riga IN LISTS righe)
  # A suite line starts in the first column and ends with "." (a typed or
  # parameterised suite may carry a comment after it).
  if(riga MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(nome "${MODULO}:${suite}")
    string(APPEND testo "add_test([=[${nome}]=] [==[${ESEGUIBILE}]==] [=[--gtest_filter=${suite}.*]=])\n"
                        "set_tests_properties([=[${nome}]=] PROPERTIES ENVIRONMENT [=[${AMBIENTE}]=])\n")
  endif()
endforeach()
file(WRITE "${USCITA}.nuovo" "${testo}")
file(RENAME "${USCITA}.nuovo" "${USCITA}")
