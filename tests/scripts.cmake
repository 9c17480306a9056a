# Every play script is a test, named after its path. NAME.json beside NAME.play is its config file.
# Files that are only included by others end in .inc.
file(GLOB_RECURSE scripts CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/levels/*.play ${PROJECT_SOURCE_DIR}/tests/play/*.play)
file(GLOB_RECURSE configs CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/levels/*.json ${PROJECT_SOURCE_DIR}/tests/play/*.json)
foreach(script IN LISTS scripts)
  string(REGEX REPLACE "play$" "json" config ${script})
  set(options "")
  if(config IN_LIST configs)
    set(options --config ${config})
  endif()
  add_test(NAME ${script} COMMAND pondero-play ${options} ${script}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  # What a script shows is kept for a look, in a folder of its own, so no two runs meet.
  string(REGEX REPLACE "\\.play$" "" shots ${script})
  set_tests_properties(${script} PROPERTIES ENVIRONMENT PONDERO_SHOTS=${PROJECT_BINARY_DIR}/shots/${shots})
endforeach()

# The campaign again, with no network but loopback, watching where the game connects.
add_test(NAME offline COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/offline.py ${PROJECT_BINARY_DIR}
  tests/play/campaign.play WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
add_test(NAME programs COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/programs.py ${PROJECT_BINARY_DIR})

add_test(NAME lint/format COMMAND ${PROJECT_SOURCE_DIR}/tools/check-format)
add_test(NAME lint/includes COMMAND ${PROJECT_SOURCE_DIR}/tools/check-includes)
add_test(NAME lint/content COMMAND pondero-play --check-content)

# By far the longest tests, so they start first.
set_tests_properties(tests/play/campaign.play PROPERTIES COST 1000 TIMEOUT 1800)
set_tests_properties(offline PROPERTIES COST 900 TIMEOUT 1800 SKIP_RETURN_CODE 77)
# The fuzzer's own stages come next: split in two, so that they run side by side.
set_tests_properties(tests/play/level/fuzzed.play tests/play/level/fuzzed_detours.play PROPERTIES
  COST 800 TIMEOUT 1800)
