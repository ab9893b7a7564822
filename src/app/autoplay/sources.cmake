# The autoplay bot, built into the game's own program.
target_sources(deerhunt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/autoplay_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/autoplay_director.cpp
  ${CMAKE_CURRENT_LIST_DIR}/autoplay_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hunter_bot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hunting_guide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_route.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resident_memory.cpp)
