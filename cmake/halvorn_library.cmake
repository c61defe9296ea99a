# halvorn_library(NAME DEPENDS...) builds src/NAME/**/*.cpp into the library halvorn_NAME.
# Headers are included as "NAME/header.h" from src/.
function(halvorn_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(halvorn_${name} STATIC ${sources})
  target_include_directories(halvorn_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(halvorn_${name} PUBLIC ${ARGN})
endfunction()
