# The libraries of the browser build, built for wasm by scripts/build-web-deps.sh into one prefix.
# They get the target names the desktop's find_package calls give, so the layers link the same way.

set(ZELBAR_WEB_DEPS "$ENV{HOME}/.cache/zelbar/web-deps" CACHE PATH "The prefix scripts/build-web-deps.sh fills")
if(NOT EXISTS "${ZELBAR_WEB_DEPS}/.complete")
  message(FATAL_ERROR "The browser build's libraries are missing from ${ZELBAR_WEB_DEPS}: run scripts/build-web-deps.sh")
endif()

# A static library of the prefix (or, without a file, a header-only one) under the given target name.
function(zelbar_web_dependency target include_dir)
  if(ARGC GREATER 2)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${ZELBAR_WEB_DEPS}/lib/${ARGV2}")
  else()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
  endif()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ZELBAR_WEB_DEPS}/${include_dir}")
endfunction()

zelbar_web_dependency(SQLite::SQLite3 include libsqlite3.a)
zelbar_web_dependency(Freetype::Freetype include/freetype2 libfreetype.a)
zelbar_web_dependency(PkgConfig::FRIBIDI include/fribidi libfribidi.a)
zelbar_web_dependency(stb include/stb libstb.a)
zelbar_web_dependency(nlohmann_json::nlohmann_json include)
zelbar_web_dependency(glm::glm include)
