# halvorn_headers(TARGET NAME) lets TARGET and whatever links it include the headers of the
# current folder as "NAME/header.h", and nothing else of the tree: every library sees only the
# folders of the libraries it links, so an include that runs up or across the layers does not
# compile. The folder is reached through a link build/include/NAME/NAME.
function(halvorn_headers target name)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# halvorn_library(NAME DEPENDS...) builds src/NAME/**/*.cpp into the library halvorn_NAME over
# the libraries DEPENDS.
function(halvorn_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(halvorn_${name} STATIC ${sources})
  halvorn_headers(halvorn_${name} ${name})
  target_link_libraries(halvorn_${name} PUBLIC ${ARGN})
endfunction()
