# Read by CTest after it has listed test_e2e's tests (test_e2e_TESTS): which of them run side by
# side, by the locks each takes (the program gives its tests none of its own). Each test process
# plays in a program folder of its own (MrProgramFolder), so headless runs share nothing. A window
# needs the display to itself: a second window could stand over it, or take its pointer or its
# focus. A test not named here takes both locks, so a new one is safe until it is placed.

# With a window, in a run folder of their own or in none.
set(window_in_run_folder
  SampleGame.DrawsFramesOnTheSampleDataAndEndsCleanlyWhenAskedToQuit
  SampleGame.PlaysTheAreasHumAfterTheOpeningCutSceneBesideTheMusic
  SampleGame.PlaysTheLevelsMusicThroughTheSoundDevice
  SampleGame.RunsSilentWithOneLogLineWhenNoSoundDeviceOpens
  Signals.OneDuringALongScriptCallStopsItAndTheGameEndsAsAQuitWithTheSaveWhole
  Signals.OneDuringAMovieEndsItAndTheGameEndsAsAQuitWithTheSaveWhole
  StalledSoundDevice.ACloseOrASignalEndsTheGameWithinItsBoundWithTheLineAndWhatItWroteWhole
  StartUp.TheMissingDataBoxFitsTheScreenAndASignalEndsItWithTheMessagesExitCode
  WindowPicture.TheGrabReadsWhatThisProcessDrewInItsWindowWhateverStandsOverIt)

# Without a window: in a run folder of their own, reading the sample data only, or in this
# process's program folder.
set(free
  Keys/SampleBounds.KeysHeldLongKeepTheHeroAndTheCrateInTheArea/Back
  Keys/SampleBounds.KeysHeldLongKeepTheHeroAndTheCrateInTheArea/ForwardLeft
  Keys/SampleBounds.KeysHeldLongKeepTheHeroAndTheCrateInTheArea/ForwardRight
  Keys/SampleBounds.KeysHeldLongKeepTheHeroAndTheCrateInTheArea/Left
  Keys/SampleBounds.KeysHeldLongKeepTheHeroAndTheCrateInTheArea/Right
  Presses/SampleVineLetGo.TheJumpKeyLetsGoAndTheVineDoesNotCatchTheHeroAgain/Held
  Presses/SampleVineLetGo.TheJumpKeyLetsGoAndTheVineDoesNotCatchTheHeroAgain/Quick
  Hangs/SampleVineWalkOn.AfterTheLetGoTheHeroWalksOnThroughTheGateWithNoSecondCatch/Long
  Hangs/SampleVineWalkOn.AfterTheLetGoTheHeroWalksOnThroughTheGateWithNoSecondCatch/WhileSliding
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInPlayFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInPlayFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInPlayFor30000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInAJumpFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInAJumpFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInAJumpFor30000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInAFadeFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInAFadeFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInAFadeFor30000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInAnAreasLoadFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInAnAreasLoadFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInAnAreasLoadFor30000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInATalkFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInATalkFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInATalkFor30000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInTheBossesTauntFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInTheBossesTauntFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/RealTimeInTheBossesTauntFor30000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInPlayFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInPlayFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInPlayFor30000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInAJumpFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInAJumpFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInAJumpFor30000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInAFadeFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInAFadeFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInAFadeFor30000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInAnAreasLoadFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInAnAreasLoadFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInAnAreasLoadFor30000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInATalkFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInATalkFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInATalkFor30000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInTheBossesTauntFor600ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInTheBossesTauntFor3000ms
  Stalls/SampleStall.TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft/FixedStepInTheBossesTauntFor30000ms
  Steps/SampleFakeStep.AStepPastTheLongestIsHeldToItAndOneTheClockCannotRunByIsRefused/One
  Steps/SampleFakeStep.AStepPastTheLongestIsHeldToItAndOneTheClockCannotRunByIsRefused/ATenth
  Steps/SampleFakeStep.AStepPastTheLongestIsHeldToItAndOneTheClockCannotRunByIsRefused/TheLongest
  Steps/SampleFakeStep.AStepPastTheLongestIsHeldToItAndOneTheClockCannotRunByIsRefused/AFiftieth
  Steps/SampleFakeStep.AStepPastTheLongestIsHeldToItAndOneTheClockCannotRunByIsRefused/Zero
  Steps/SampleFakeStep.AStepPastTheLongestIsHeldToItAndOneTheClockCannotRunByIsRefused/MinusOne
  Steps/SampleFakeStep.AStepPastTheLongestIsHeldToItAndOneTheClockCannotRunByIsRefused/NotANumber
  Steps/SampleFakeStep.AStepPastTheLongestIsHeldToItAndOneTheClockCannotRunByIsRefused/Infinity
  Clocks/SampleSwitchStyles.EachStyleCoversChangesTheAreaUncoversAndGivesTheHeroItsInputBack/Step1Of150
  Clocks/SampleSwitchStyles.EachStyleCoversChangesTheAreaUncoversAndGivesTheHeroItsInputBack/Step1Of400
  Clocks/SampleSwitchStyles.EachStyleCoversChangesTheAreaUncoversAndGivesTheHeroItsInputBack/Step1Of4000
  Clocks/SampleSwitchStyles.EachStyleCoversChangesTheAreaUncoversAndGivesTheHeroItsInputBack/WallClock
  SampleAim.AShotFiredWithTheReticleOnAStandingCreatureHitsIt
  SampleAreaSwitch.RoundTripsThroughTheGateKeepTheEnginePoolAndTheTweakablesFlat
  SampleBall.RollsDownTheRampTurningAndComesToRestAgainstTheWallHeadless
  SampleBoss.ThrowsMudBallsAndIsWoundedByTheHerosShotAtItsHeart
  SampleCameraWalk.TheEyeStaysInTheOpenAlongEveryWallOfTheThreeAreas
  SampleCameraWall.TheEyeComesInFrontOfTheWallBehindTheHero
  SampleCutScene.PlaysTheOpeningSceneHeadlessAndGivesTheGameBack
  SampleFallOut.AHeroBelowTheWorldStartsAgainAtTheEntryWithItsLifeWhole
  SamplePortal.IsThereByTheFirstGateAtTheStartAndOnEachReturn
  SamplePools.TheHeroStandsWithItsFeetInTheWaterOfEitherPoolOfAre2
  SamplePush.ACrateSetUpAgainWithItsFallOffIsStillPushed
  SamplePush.TheHeroSteppingIntoTheCratePushesItTheWayTheHeroFaces
  SampleReleaseLog.TwoRoundsOfTheThreeAreasLogNoAbsentTableAndNoLineTwice
  SampleReplay.PlaysTheRecordedKeysHeadlessAsRecorded
  SampleRestart.GoesOnFromTheSaveOfTheRunBeforeAndAfreshFromOneItCannotUse
  SampleStatus.TabOpensTheStatusScreenAndClosesItAgain
  SampleTalkByWall.TheHeroPlacedForATalkStaysOnTheCourtsSideOfTheWall
  SampleTurn.MovingTheMouseSidewaysTurnsTheHero
  SampleVineTurn.MovingTheMouseSidewaysTurnsTheVineTheHeroHangsOn
  SampleVineRestart.AHeroKilledOnTheVineStandsAtTheEntryOffIt  DamagedData.ACreatureAITableCutShortLeavesTheCreatureOutAndTheScriptSaysSo
  DamagedData.AFolderThatTakesNoWriteIsToldOnceAndLosesNothing
  DamagedData.AHeroBodyTableCutShortEndsTheGameWithTheHeroNamed
  DamagedData.AnAreaObjectTableWithACountPastItsEndEndsTheGameWithTheScriptErrorLogged
  DamagedData.ThePlayerIsToldWhichFileFailedAndNoFileIsChanged
  Rates/SampleRealClock.TheOpeningFadeLiftsTheBallComesToRestAndASwitchOfEachStyleEnds/TenASecond
  Rates/SampleRealClock.TheOpeningFadeLiftsTheBallComesToRestAndASwitchOfEachStyleEnds/Unlimited
  SampleArchives.EveryArchiveHoldsEachNameOnce
  SampleArchives.TheFlashFramesAndTheHivesHumAreReadable
  Signals.AStopAndContinueInsideAScriptCallLeavesTheGamePlaying
  Signals.EndTheHeadlessGameCleanly
  StalledSoundDevice.AnOpenThatNeverReturnsStartsTheGameSilentWithOneLineAndASignalEndsIt
  StalledSoundDevice.AnOutputWhoseReaderGoesLeavesTheGamePlayingSilent
  StartUp.AnUnknownOptionIsNamedOnceAndTheGameRuns
  StartUp.TheHelpGoesToStandardOutputOnlyWhenThatIsATerminal
  StartUp.WithoutADisplayTheProgramSaysItCannotOpenItsWindowAndEnds)

# Labelled "release_only", left to the release build by the sanitizer build, which runs what
# they play under its checks in shorter runs: the on-screen twins of headless runs (the same play
# and checks, and the frames compared with their references besides, which the sanitizer build
# never compares), the camera's walk along every wall (the hero walks the same three areas in
# the replayed play-through, the area switches and the release log's rounds), and the seven
# switches at 1/4000 s (some 40,000 frames, 3.5 min there; the same switches run at 1/400 s and
# on the wall clock, as fast as the machine goes); and the wall-clock runs, whose scene, ball and
# switches the fixed-step runs play under its checks, and whose point, the release build's frame
# rates, a build compiled for its checks does not reach.
set(release_only
  Clocks/SampleSwitchStyles.EachStyleCoversChangesTheAreaUncoversAndGivesTheHeroItsInputBack/Step1Of4000
  SampleBall.RollsDownTheRampOnScreenAndDrawsTheReferenceFrame
  SampleBoss.DrawsTheMudBallTheWoundTheSinkAndTheRiseOnScreen
  SampleCameraWalk.TheEyeStaysInTheOpenAlongEveryWallOfTheThreeAreas
  SampleCutScene.PlaysTheOpeningSceneOnScreenAndDrawsItsReferenceFrames
  SampleReplay.PlaysTheRecordedKeysOnScreenAsRecordedAndDrawsTheReferenceFrames
  Rates/SampleRealClock.TheOpeningFadeLiftsTheBallComesToRestAndASwitchOfEachStyleEnds/TenASecond
  Rates/SampleRealClock.TheOpeningFadeLiftsTheBallComesToRestAndASwitchOfEachStyleEnds/Unlimited)

foreach(test IN LISTS test_e2e_TESTS)
  # A test of a table of cases is named with its case after "  #".
  string(REGEX REPLACE "  #.*$" "" name "${test}")
  list(FIND window_in_run_folder "${name}" window)
  list(FIND free "${name}" alone)
  # The tests that take turns start first, those that take both locks before the rest: the other
  # tests fill the other processors beside them, where run last they would leave those idle.
  if(${window} GREATER -1)
    set(locks display_input)
    set(cost 1)
  elseif(${alone} GREATER -1)
    set(locks)
  else()
    set(locks display_input e2e_program_folder)
    set(cost 3)
  endif()
  if(locks)
    set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK "${locks}" COST ${cost})
  endif()
  list(FIND release_only "${name}" spared)
  if(${spared} GREATER -1)
    set_tests_properties("${test}" PROPERTIES LABELS "e2e;release_only")
  endif()
endforeach()
