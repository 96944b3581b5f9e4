# Scripted headless runs of the main menu, each on a fresh save: the daily reward claimed, every modal
# opened and closed, the lucky wheel spun twice, the tour's steps on the menu (up to its battle), and
# an arena battle started from the menu. The save file is checked after each run.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

include(${CMAKE_CURRENT_LIST_DIR}/script_runs.cmake)

# Runs a script on a fresh save of its own and reads the save file it leaves into `save`.
function(run_menu name script)
  run_game(${name} "" "${script}")
  set(save "${save}" PARENT_SCOPE)
endfunction()

run_menu(daily "${MENU}press DailyButton\nwait 0.2\ndump ${OUT}/daily.json\nwait 0.1\npress DailyClaimButton\nwait 0.6\nwait_for DailyButton 2\nwait 0.3\npress DailyButton\nwait 0.2\ndump ${OUT}/daily_after.json\nwait 0.1\n")
expect_in(${OUT}/daily.json "\"name\": \"DailyClaimButton\", \"type\": \"Button\", \"text\": \"ЗАБРАТЬ НАГРАДУ\"")
expect_in(${OUT}/daily_after.json "\"text\": \"СЕГОДНЯ УЖЕ ПОЛУЧЕНО\"")
expect_in(${OUT}/daily_after.json "\"name\": \"DailyTaken\"")
expect_saved(daily daily_day 1)
expect_saved(daily gold 320)
expect_saved(daily tutorial_v2_done ON)

run_menu(modals "${MENU}press QuestsButton\nwait 0.4\ndump ${OUT}/quests.json\nwait 0.1\npress CloseButton\nwait 0.2\npress WheelButton\nwait 0.4\ndump ${OUT}/wheel.json\nwait 0.1\npress CloseButton\nwait 0.2\npress DailyButton\nwait 0.2\npress DailyCloseButton\nwait 0.2\nback\nwait 0.4\ndump ${OUT}/exit.json\nwait 0.1\npress ExitNoButton\nwait 0.2\ndump ${OUT}/closed.json\nwait 0.1\n")
expect_in(${OUT}/quests.json "\"name\": \"QuestList\"")
expect_in(${OUT}/wheel.json "\"name\": \"SpinButton\"")
expect_in(${OUT}/exit.json "\"text\": \"ВЫЙТИ ИЗ ИГРЫ?\"")
expect_not_in(${OUT}/closed.json "\"name\": \"Dim\"")
expect_saved(modals gold 250)
expect_saved(modals daily_day 0)

run_menu(wheel "${MENU}press WheelButton\nwait 0.4\npress SpinButton\nwait 3.6\ndump ${OUT}/wheel_free.json\nwait 0.1\npress SpinButton\nwait 3.6\ndump ${OUT}/wheel_paid.json\nwait 0.1\npress CloseButton\nwait 0.2\n")
expect_in(${OUT}/wheel_free.json "\"text\": \"🎡 КРУТИТЬ (120 💰)\"")
expect_in(${OUT}/wheel_paid.json "\"text\": \"ВЫИГРЫШ: ")
string(JSON pending TYPE "${save}" wheel_pending_prize)
if(NOT pending STREQUAL "NULL")
  message(FATAL_ERROR "wheel: a prize was left pending (${pending})")
endif()
string(JSON free_day GET "${save}" wheel_last_free_day)
string(JSON gold GET "${save}" gold)
if(gold LESS 130)
  message(FATAL_ERROR "wheel: the paid spin left ${gold} gold, less than 250 - 120")
endif()

run_menu(tour "wait_for NextBtn 6\nwait 0.4\ndump ${OUT}/tour1.json\nwait 0.1\npress NextBtn\nwait 0.3\npress NextBtn\nwait 0.3\ndump ${OUT}/tour3.json\nwait 0.1\npress HeroesButton\nwait_for NextBtn 2\nwait 0.4\ndump ${OUT}/tour_heroes.json\nwait 0.1\npress NextBtn\nwait 0.3\npress BackButton\nwait_for TutorialButton 2\nwait 0.4\ndump ${OUT}/tour_after_heroes.json\nwait 0.1\npress SkipBtn\nwait 0.2\npress TutorialButton\nwait 0.3\ndump ${OUT}/tour_again.json\nwait 0.1\npress SkipBtn\nwait 0.2\n")
expect_in(${OUT}/tour1.json "\"name\": \"SpeechCard\"")
expect_in(${OUT}/tour3.json "\"name\": \"SpotlightRing\"")
expect_in(${OUT}/tour3.json "\"name\": \"OnboardingArrow\"")
expect_in(${OUT}/tour_heroes.json "\"name\": \"SpotlightRing\"")
# The heroes screen hands the tour on: back on the menu its sixth step is shown.
expect_in(${OUT}/tour_after_heroes.json "\"name\": \"SpeechCard\"")
expect_in(${OUT}/tour_again.json "\"name\": \"NextBtn\"")
expect_saved(tour tutorial_v2_done ON)
expect_saved(tour tutorial_done ON)

# The tour's last steps on the menu and into its battle: step 6 shows the mode buttons but keeps them
# shut, its button leads to step 7, whose arena battle button starts the battle tutorial; firing the
# ability there ends the tour with its one-time bonus.
set(TO_STEP_6 "wait_for NextBtn 6\nwait 0.4\npress NextBtn\nwait 0.3\npress NextBtn\nwait 0.3\npress HeroesButton\nwait_for NextBtn 2\nwait 0.4\npress NextBtn\nwait 0.3\npress BackButton\nwait_for TutorialButton 2\nwait 0.4\n")
set(TUTORIAL_NEXT "press TutorialNextBtn\nwait 0.3\n")
run_menu(tour_end "${TO_STEP_6}press PlayButton\nwait 0.3\ndump ${OUT}/tour6.json\nwait 0.1\npress NextBtn\nwait 0.3\ndump ${OUT}/tour7.json\nwait 0.1\npress PlayButton\nwait_for TutorialCard 4\nwait 0.3\ndump ${OUT}/tour_battle.json\nwait 0.1\n${TUTORIAL_NEXT}${TUTORIAL_NEXT}${TUTORIAL_NEXT}${TUTORIAL_NEXT}${TUTORIAL_NEXT}${TUTORIAL_NEXT}dump ${OUT}/tour_ability.json\nwait 0.1\npress AbilityButton\nwait 2.0\n")
expect_in(${OUT}/tour6.json "\"text\": \"В БОЙ! ▸\"")
expect_not_in(${OUT}/tour6.json "\"name\": \"BattleRoot\"")
expect_in(${OUT}/tour7.json "\"name\": \"OnboardingArrow\"")
expect_in(${OUT}/tour7.json "\"text\": \"👆 НАЖМИТЕ СЮДА!\"")
expect_not_in(${OUT}/tour7.json "\"text\": \"В БОЙ! ▸\"")
expect_in(${OUT}/tour_battle.json "\"name\": \"TutorialCard\"")
expect_in(${OUT}/tour_ability.json "\"name\": \"TutorialArrow\"")
expect_saved(tour_end tutorial_v2_done ON)
expect_saved(tour_end tutorial_done ON)
expect_saved(tour_end gold 350)

run_menu(battle "${MENU}press PlayButton\nwait_for BattleScreen 3\nwait 0.3\ndump ${OUT}/battle.json\nwait 0.1\n")
expect_in(${OUT}/battle.json "\"name\": \"BattleRoot\"")
expect_in(${OUT}/battle.json "\"name\": \"AbilityButton\", \"type\": \"Button\"")
expect_saved(battle tutorial_v2_done ON)
expect_saved(battle gold 250)
