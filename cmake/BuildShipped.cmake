# Run by `cmake --install` and `cpack` before they copy anything (Packaging.cmake): what they
# ship and the build tree does not hold yet is built first (a tree that `scripts/run.sh` made
# holds only the program), and a failed build stops them with the list of what is missing.
# Set before this script runs: ZD_BUILD_DIR, the build tree; ZD_SHIPPED, the files the build
# makes that are installed; ZD_SHIPPED_TARGET, the target that builds them all.
set(zd_missing "")
foreach(file IN LISTS ZD_SHIPPED)
  if(NOT EXISTS "${file}")
    list(APPEND zd_missing "${file}")
  endif()
endforeach()
if(zd_missing)
  list(JOIN zd_missing "\n  " zd_list)
  message(STATUS "Not built yet:\n  ${zd_list}\n"
    "Building them first: cmake --build ${ZD_BUILD_DIR} --target ${ZD_SHIPPED_TARGET}")
  set(zd_jobs "")
  if(DEFINED ENV{ZANDREL_JOBS})
    set(zd_jobs -j "$ENV{ZANDREL_JOBS}")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" --build "${ZD_BUILD_DIR}" --target "${ZD_SHIPPED_TARGET}" ${zd_jobs}
    RESULT_VARIABLE zd_result)
  if(NOT zd_result EQUAL 0)
    message(FATAL_ERROR "Nothing installed: the build of what is installed failed, and these are "
      "missing:\n  ${zd_list}")
  endif()
endif()
