# A model library holds the algorithms and file formats; it must build and test without a
# window system. gait_model_library() makes a static library with an alias and keeps Qt and
# OpenGL out of it: their headers are poisoned for its sources, and linking either fails the
# configure step.

set(GAIT_MODEL_GUARD_DIR ${CMAKE_CURRENT_LIST_DIR}/model_guard)

function(gait_model_library name alias)
  add_library(${name} STATIC ${ARGN})
  add_library(${alias} ALIAS ${name})
  target_include_directories(${name} BEFORE PRIVATE ${GAIT_MODEL_GUARD_DIR})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL gait_check_model_links [[${name}]])")
endfunction()

function(gait_check_model_links name)
  get_target_property(libs ${name} LINK_LIBRARIES)
  get_target_property(ilibs ${name} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS libs ilibs)
    if(lib MATCHES "Qt|OpenGL|GLU|(^|[/-])GL$")
      message(FATAL_ERROR "model library ${name} must not link ${lib}")
    endif()
  endforeach()
endfunction()
