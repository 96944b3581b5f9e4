# A whole battle played headless by the computer on the player's side: from the menu, the arena
# fight, the battle to its end (intro, turns, the finisher), and back at the menu; the save file then
# holds the battle's result.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/autoplay.txt "wait_for PlayButton 6\nwait 0.4\npress SkipBtn\nwait 0.2\npress PlayButton\nwait_for BattleScreen 3\nwait 0.2\ndump ${OUT}/battle.json\nwait_for PlayButton 600\nwait 0.3\ndump ${OUT}/menu.json\n")
execute_process(
  COMMAND ${VORNIX} --headless --autoplay normal --data-dir ${OUT}/data --script ${OUT}/autoplay.txt
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "vornix exited with ${rc}\n${out}${err}")
endif()
file(READ ${OUT}/battle.json battle)
string(FIND "${battle}" "\"name\": \"EnemyHpLabel\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the battle screen shows no enemy hit points")
endif()
file(READ ${OUT}/menu.json menu)
string(FIND "${menu}" "\"name\": \"PlayButton\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the run did not come back to the menu")
endif()
# A fresh save starts at 250 gold, 0 trophies and 0 player experience; every battle's result grants
# experience, a won one gold and trophies too.
file(READ ${OUT}/data/vornix_save.json save)
string(JSON gold GET "${save}" gold)
string(JSON trophies GET "${save}" trophies)
string(JSON xp GET "${save}" player_xp)
message(STATUS "after the battle: gold ${gold}, trophies ${trophies}, player_xp ${xp}")
if(gold EQUAL 250 AND trophies EQUAL 0 AND xp EQUAL 0)
  message(FATAL_ERROR "the battle's result was not saved (gold ${gold}, trophies ${trophies}, player_xp ${xp})")
endif()
