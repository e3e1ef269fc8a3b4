# The last step of the training run: GCC's counts stay where the run wrote them (a stamp says
# they are complete); Clang's raw files are merged into one profile.
# cmake -DOUT=<profile> -DDATA=<folder of the run> [-DPROFDATA=<llvm-profdata>] -P finish_profile.cmake
if(PROFDATA)
  file(GLOB raw ${DATA}/*.profraw)
  execute_process(COMMAND ${PROFDATA} merge -output=${OUT} ${raw} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "llvm-profdata could not merge the training run's profile")
  endif()
else()
  file(TOUCH ${OUT})
endif()
