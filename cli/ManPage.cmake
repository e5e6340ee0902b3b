# Writes numlet-cli's man page, compressed, from its own --help texts: cmake -DCLI=... -DHELP2MAN=... -DVERSION=... -DOUT=...
# -P ManPage.cmake. The main --help gives the synopsis and the list of subcommands; each subcommand's --help becomes
# a paragraph of the section SUBCOMMANDS.
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE main_help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed")
endif()
string(REGEX MATCH "subcommands:\n(  [a-z]+ [^\n]*\n)+" listing "${main_help}")
string(REGEX MATCHALL "\n  ([a-z]+) " names "${listing}")
set(section "[SUBCOMMANDS]\n")
foreach(name ${names})
  string(STRIP "${name}" name)
  execute_process(COMMAND ${CLI} ${name} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CLI} ${name} --help failed")
  endif()
  # As roff text: backslashes and minus signs escaped, no line taken for a request.
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n" "\n.br\n" text "${text}")
  string(APPEND section ".TP\n.B ${name}\n${text}\n")
endforeach()
string(APPEND section "[FILES]\n.TP\n.I *.qlc\nNumlet documents, read by calc and decode and written by encode.\n")
string(APPEND section "[SEE ALSO]\n.BR Numlet (1),\n.BR NumletS (1)\n")
file(WRITE ${OUT}.include "${section}")
execute_process(COMMAND ${HELP2MAN} --no-info --no-discard-stderr --version-string=${VERSION}
                        "--name=calculate expressions and Numlet documents on the command line"
                        --section=1 --include=${OUT}.include --output=${OUT} ${CLI}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed")
endif()
# Installed compressed, as Debian keeps its man pages; -n leaves out the time stamp, so rebuilds are identical.
execute_process(COMMAND gzip -9nf ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${OUT} failed")
endif()
