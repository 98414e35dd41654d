/*
 * Runs the start-up sequence of the publisher layer against fake services and checks what it
 * calls, in which order, and how it goes on when a service is absent, fails or stays silent. A
 * test sets the consents, builds the layer, steps frames and then plays the services' answers by
 * hand, because the sequence waits for consent, then mediation, then the cloud check. Results are
 * read from the journal of service calls, the log and the recorded phases. The later tests send
 * events, shows and revenue through the layer.
 */
#include "engine/platform/Device.h"
#include "engine/services/AttributionService.h"
#include "engine/services/SocialService.h"
#include "tests/services/ServiceLayerFixture.h"

using game::Pallax;
using game::PallaxInitializer;

namespace {

class PallaxStartTest : public testing_support::ServiceLayerFixture {
protected:
    // Records the layer's phase notifications in order.
    void WatchPhases() {
        Pallax& pallax = Pallax::Instance();
        const std::pair<engine::ServiceEvent<>*, const char*> events[] = {
            {&pallax.onSdkInitializationStart, "SdkStart"},
            {&pallax.onPrivacyInitializationStart, "PrivacyStart"},
            {&pallax.onPrivacyGdprPopupStart, "GdprStart"},
            {&pallax.onPrivacyGdprPopupEnd, "GdprEnd"},
            {&pallax.onPrivacyAttPopupStart, "AttStart"},
            {&pallax.onPrivacyAttPopupEnd, "AttEnd"},
            {&pallax.onPrivacyInitializationEnd, "PrivacyEnd"},
            {&pallax.onAttributionInitializationStart, "AttributionStart"},
            {&pallax.onAttributionInitializationEnd, "AttributionEnd"},
            {&pallax.onSocialsInitializationStart, "SocialsStart"},
            {&pallax.onSocialsInitializationEnd, "SocialsEnd"},
            {&pallax.onMediationInitializationStart, "MediationStart"},
            {&pallax.onMediationInitializationEnd, "MediationEnd"},
            {&pallax.onAnalyticsInitializationStart, "AnalyticsStart"},
            {&pallax.onAnalyticsInitializationEnd, "AnalyticsEnd"},
            {&pallax.onSdkInitializationEnd, "SdkEnd"},
        };
        for (auto [event, label] : events) event->Add([this, label] { phases.push_back(label); });
    }

    std::vector<std::string> phases;
};

// Holds 14 of the 16 watched labels. AttStart and AttEnd are watched but left out here, so raising
// either would break the comparison.
const std::vector<std::string> kAllPhases = {
    "SdkStart",         "PrivacyStart",   "GdprStart",    "GdprEnd",    "PrivacyEnd",
    "AttributionStart", "AttributionEnd", "SocialsStart", "SocialsEnd", "MediationStart",
    "MediationEnd",     "AnalyticsStart", "AnalyticsEnd", "SdkEnd"};

TEST_F(PallaxStartTest, BringsUpEveryServiceInItsFixedOrder) {
    consent().SetConsents(AllConsents());
    BuildLayer();
    WatchPhases();
    EXPECT_FALSE(PallaxInitializer::IsInitialized());
    Step();
    // The whole journal is compared, so this also proves that no other service is touched while
    // consent is still open.
    EXPECT_EQ(journal().Lines(), std::vector<std::string>{"Consent.Initialize()"});

    // False means no dialog is needed, so the consents set above count at once.
    consent().AnswerReady(false);
    Step(8);
    // The consent is known: attribution and social start in the same frame, then mediation.
    EXPECT_EQ(journal().Lines(), (std::vector<std::string>{
                                     "Consent.Initialize()",
                                     "Attribution.InitSdk(DEVK*************, id123, true)",
                                     "Attribution.SetIsDebug(false)",
                                     "Attribution.SetCustomerUserId(controller-0001)",
                                     "Attribution.StartAdRevenue(false)",
                                     "Attribution.StartSdk()",
                                     "Social.Init()",
                                     "Social.SetAutoLogAppEventsEnabled(true)",
                                     "Social.ActivateApp()",
                                     "Mediation.SetUserId(controller-0001)",
                                     "Mediation.SetHasUserConsent(true)",
                                     "Mediation.SetDoNotSell(false)",
                                     "Mediation.SetSdkKey(SDKK*************)",
                                     "Mediation.InitializeSdk()",
                                 }));
    // The journal masks keys after four characters, which is why the full key is checked on the
    // service itself: 17 characters show there as four plus 13 stars.
    EXPECT_EQ(mediation().SdkKey(), "SDKKEY-1234567890");
    // Three seconds are too short for the wait on mediation to give up, so analytics must still be
    // held back.
    RunFor(3);
    EXPECT_EQ(journal().Count("Analytics", "Initialize"), 0);  // waits for mediation

    // Cleared so that the next comparison holds just the calls that follow the mediation answer.
    journal().Clear();
    mediation().CompleteInitialization();
    Step(2);
    EXPECT_EQ(journal().Lines(),
              (std::vector<std::string>{
                  "Analytics.SetEnabledEventSubmission(true)",
                  "Analytics.SetCustomId(controller-0001)", "Analytics.Initialize()",
                  "Analytics.SubscribeToImpressions()", "CloudAnalytics.CheckDependencies()"}));
    // Analytics has started, but the cloud dependency check is unanswered, and the sequence does
    // not end without its result.
    EXPECT_FALSE(PallaxInitializer::IsInitialized());

    cloud().AnswerDependencyCheck(true, "Available");
    Step(8);
    EXPECT_TRUE(PallaxInitializer::IsInitialized());
    // The journal was not cleared again, so the check from the previous step still heads this
    // list.
    EXPECT_EQ(
        journal().Lines("CloudAnalytics"),
        (std::vector<std::string>{"CloudAnalytics.CheckDependencies()",
                                  "CloudAnalytics.SetUserProperty(allow_personalized_ads, YES)",
                                  "CloudAnalytics.SetAnalyticsCollectionEnabled(true)",
                                  "CloudAnalytics.SetUserId(controller-0001)"}));
    // The tracking-authorisation pop-up events exist but are never raised.
    EXPECT_EQ(phases, kAllPhases);
}

TEST_F(PallaxStartTest, BridgesMoveToThePersistentLayerObject) {
    StartLayer();
    engine::Transform& layer = Pallax::Instance().transform();
    // One child for each of the six bridges that BuildLayer creates by default.
    EXPECT_EQ(layer.childCount(), 6);
    EXPECT_EQ(Pallax::Instance().name(), "Pallax (singleton)");
    EXPECT_EQ(layer.gameObject().scene().buildIndex(), -1);
    EXPECT_TRUE(log.Contains("Pallax (singleton).StartSequence end"));
    EXPECT_EQ(engine::Device::targetFrameRate(), 60);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
}

TEST_F(PallaxStartTest, RunsWithoutTheOptionalBridges) {
    // Consent and mediation are not named here and keep their default, which is present, so the
    // sequence still has those two to wait for.
    StartLayer(
        {.attribution = false, .social = false, .analytics = false, .cloudAnalytics = false});
    EXPECT_TRUE(PallaxInitializer::IsInitialized());
    EXPECT_EQ(journal().Count("Attribution", "InitSdk"), 0);
    EXPECT_EQ(journal().Count("Social", "Init"), 0);
    EXPECT_EQ(journal().Count("Analytics", "Initialize"), 0);
}

TEST_F(PallaxStartTest, RunsWithNoBridgeAtAll) {
    // With no bridge there is nobody to wait for: eight frames finish the sequence without an
    // answer or a timeout. The phases are raised all the same, so listeners can rely on them
    // whatever the scene contains.
    BuildLayer({false, false, false, false, false, false});
    WatchPhases();
    Step(8);
    EXPECT_TRUE(PallaxInitializer::IsInitialized());
    EXPECT_EQ(phases, kAllPhases);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no consent bridge"));
}

// Each bridge left out of the scene: its service is never started, every other one is, and
// the layer still runs through all its phases.
struct StartCall {
    const char* service;
    const char* call;
};
// The order must match the flags in AllBut, because one index picks from both: index 2 clears the
// social flag and expects Social.Init zero times. A new bridge needs an entry at the same place in
// each.
const StartCall kStartCalls[] = {
    {"Consent", "Initialize"},   {"Attribution", "InitSdk"},
    {"Social", "Init"},          {"Mediation", "InitializeSdk"},
    {"Analytics", "Initialize"}, {"CloudAnalytics", "CheckDependencies"}};

// Relies on every flag being true by default and clears one. The index is not checked, so it has
// to stay below the number of flags.
content::PublisherBridges AllBut(std::size_t missing) {
    content::PublisherBridges bridges;
    bool* flags[] = {&bridges.consent,   &bridges.attribution, &bridges.social,
                     &bridges.mediation, &bridges.analytics,   &bridges.cloudAnalytics};
    *flags[missing] = false;
    return bridges;
}

class PallaxWithoutOneBridge : public PallaxStartTest,
                               public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PallaxWithoutOneBridge, StartsEveryOtherService) {
    const content::PublisherBridges bridges = AllBut(GetParam());
    consent().SetConsents(AllConsents());
    BuildLayer(bridges);
    WatchPhases();
    // Gets the same set of bridges as BuildLayer, so the answers fit the services that are really
    // in the scene.
    AnswerEveryService(bridges);
    EXPECT_TRUE(PallaxInitializer::IsInitialized());
    EXPECT_EQ(phases, kAllPhases);
    // An exact count of one also catches a service that is started twice.
    for (std::size_t i = 0; i < std::size(kStartCalls); ++i)
        EXPECT_EQ(journal().Count(kStartCalls[i].service, kStartCalls[i].call),
                  i == GetParam() ? 0 : 1)
            << kStartCalls[i].service;
}

// Range leaves out its end, so the parameters are 0 to 5, one for each entry of the table.
INSTANTIATE_TEST_SUITE_P(Bridges, PallaxWithoutOneBridge,
                         ::testing::Range<std::size_t>(0, std::size(kStartCalls)),
                         [](const auto& param) {
                             // Gives names such as NoConsent and NoSocial. The test framework
                             // accepts only unique names of letters, digits and underscores here.
                             return std::string("No") + kStartCalls[param.param].service;
                         });

TEST_F(PallaxStartTest, ConsentErrorGoesOnWithoutConsent) {
    // Full consents are on offer, so the missing consent further down can come only from the
    // error.
    consent().SetConsents(AllConsents());
    BuildLayer();
    WatchPhases();
    Step();
    consent().AnswerError("offline");
    Step(8);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "consent service error: offline"));
    EXPECT_FALSE(mediation().HasUserConsent());
    // Without consent the user id is withheld, while the service itself is still started.
    EXPECT_EQ(journal().Count("Mediation", "SetUserId"), 0);
    mediation().CompleteInitialization();
    Step(2);
    EXPECT_FALSE(analytics().IsEventSubmissionEnabled());
    cloud().AnswerDependencyCheck(true, "Available");
    Step(8);
    EXPECT_TRUE(PallaxInitializer::IsInitialized());
    EXPECT_EQ(phases, kAllPhases);
}

// The waits follow one another, each starting when the one before gives up. If the timeout were 10
// seconds, the checks would fall at 9.5, 10.5, 21 and 31.5 seconds, around the ends of the waits
// near 10, 20 and 30. The half seconds leave room for the frames in between.
TEST_F(PallaxStartTest, ServicesThatNeverAnswerTimeOutInOrder) {
    BuildLayer();
    WatchPhases();
    RunFor(Pallax::ServiceAnswerTimeout - 0.5f);
    EXPECT_EQ(journal().Count("Mediation", "InitializeSdk"), 0);
    RunFor(1.0f);  // consent gave up
    EXPECT_EQ(journal().Count("Mediation", "InitializeSdk"), 1);
    RunFor(Pallax::ServiceAnswerTimeout + 0.5f);  // mediation gave up
    EXPECT_EQ(journal().Count("CloudAnalytics", "CheckDependencies"), 1);
    EXPECT_FALSE(PallaxInitializer::IsInitialized());
    RunFor(Pallax::ServiceAnswerTimeout + 0.5f);  // the cloud check gave up
    EXPECT_TRUE(PallaxInitializer::IsInitialized());
    EXPECT_EQ(phases, kAllPhases);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "consent service did not answer"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mediation service did not answer"));
    // The cloud check's timeout shows up under this message, unlike the two above that name their
    // service.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "InitializeAsync end with error!"));
}

TEST_F(PallaxStartTest, ConsentDialogWaitsForThePlayerWithoutTimingOut) {
    consent().SetConsents(AllConsents(false));
    BuildLayer();
    Step();
    // True asks for the dialog. From here the sequence waits for a person, so the answer timeout
    // must no longer apply, which running for twice its length proves.
    consent().AnswerReady(true);
    ASSERT_TRUE(consent().IsDialogShown());
    RunFor(Pallax::ServiceAnswerTimeout * 2);
    EXPECT_EQ(journal().Count("Mediation", "InitializeSdk"), 0);
    auto answer = AllConsents(false);
    // Relies on AllConsents listing mediation first; the log line checked at the end confirms
    // which template was granted.
    answer[0].status = true;  // mediation only
    consent().AnswerDialog(answer);
    Step(8);
    EXPECT_TRUE(mediation().HasUserConsent());
    // Analytics starts only after mediation has answered. Without this the check below would pass
    // merely because the analytics step had not been reached.
    mediation().CompleteInitialization();
    Step(2);
    EXPECT_FALSE(analytics().IsEventSubmissionEnabled());
    EXPECT_TRUE(
        log.Contains("dataProcessor: processor-MEDIATION , templateId: MEDIATION , status: true"));
}

TEST_F(PallaxStartTest, ABridgeMissingFromTheConsentsGetsNoConsent) {
    auto consents = AllConsents();
    // Removes the entry altogether instead of setting it to false, so this covers the lookup that
    // finds nothing. The other entries stay granted, and mediation must still get its consent.
    std::erase_if(consents, [](const auto& c) { return c.templateId == "ANALYTICS"; });
    consent().SetConsents(consents);
    BuildLayer();
    Step();
    consent().AnswerReady(false);
    Step(8);
    mediation().CompleteInitialization();
    Step(2);
    EXPECT_FALSE(analytics().IsEventSubmissionEnabled());
    EXPECT_EQ(journal().Count("Analytics", "SetCustomId"), 0);
    EXPECT_TRUE(mediation().HasUserConsent());
}

TEST_F(PallaxStartTest, OptedOutOfSaleWithholdsAnalyticsConsent) {
    // Set before the layer starts, because the start is what reads it and passes it on. Each
    // service hears of it in its own way: mediation by a flag, social by a processing option, the
    // cloud service by a user property.
    consent().SetCcpaOptedOut(true);
    StartLayer();
    EXPECT_FALSE(analytics().IsEventSubmissionEnabled());
    EXPECT_FALSE(cloud().IsCollectionEnabled());
    EXPECT_TRUE(mediation().DoNotSell());
    EXPECT_TRUE(journal().Contains("Social.SetDataProcessingOptions(LDU)"));
    EXPECT_TRUE(journal().Contains("CloudAnalytics.SetUserProperty(allow_personalized_ads, NO)"));
}

TEST_F(PallaxStartTest, FailingSocialAndCloudServicesAreLoggedAndPassed) {
    engine::SocialService::Current().SetInitFails(true);
    consent().SetConsents(AllConsents());
    BuildLayer();
    // The empty braces stand for the default set with every bridge, and false makes the cloud
    // dependency check fail.
    AnswerEveryService({}, false);
    EXPECT_TRUE(PallaxInitializer::IsInitialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "failed to initialize the social service"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dependency check failed: UnavailableOther"));
    // The calls that normally follow Social.Init are skipped after a failure, yet the sequence
    // carries on to its end.
    EXPECT_EQ(journal().Count("Social", "ActivateApp"), 0);
}

TEST_F(PallaxStartTest, TheLayerCountsAsInitialisedAfterItsInitializerSceneIsGone) {
    int initializerEnds = 0;
    Build([&] {
        // Subscribes to the initializer's own end event, which is separate from the event of the
        // same name on the layer.
        auto& root = content::BuildPublisherLayer(TestConfig());
        root.GetComponent<PallaxInitializer>()->onSdkInitializationEnd.Add(
            [&] { ++initializerEnds; });
    });
    // This frame has to come before the destroy: it lets the initializer hand its bridges to the
    // layer, which then runs the sequence on its own.
    Step();
    engine::Destroy(*engine::GameObject::Find("PallaxInitializer"));
    AnswerEveryService();
    EXPECT_TRUE(PallaxInitializer::IsInitialized());
    // The initializer was gone before the sequence ended, so its event was never raised, although
    // the static query, answered by the layer, says true.
    EXPECT_EQ(initializerEnds, 0);
}

TEST_F(PallaxStartTest, ALayerReachedBeforeItsInitializerWaitsForItsBridges) {
    // The first game loop's click count reaches the sink before any bridge exists.
    CreateExtensions();
    // Thirty frames with no initializer in the scene: the sequence must hold before its first
    // phase, or it would run through with no bridges and count as finished.
    Step(30);
    EXPECT_TRUE(log.Contains("Pallax (singleton).StartSequence waits for its initializer"));
    EXPECT_FALSE(log.Contains("Pallax (singleton).StartSequence begin"));

    consent().SetConsents(AllConsents());
    BuildLayer();
    // The layer already exists here, but its sequence has not begun, so the handlers still catch
    // SdkStart.
    WatchPhases();
    AnswerEveryService();
    EXPECT_TRUE(PallaxInitializer::IsInitialized());
    EXPECT_EQ(phases, kAllPhases);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no consent bridge"));
    // Exactly one start and six children show that the waiting layer took the bridges over and
    // that no second layer ran beside it.
    EXPECT_EQ(journal().Count("Mediation", "InitializeSdk"), 1);
    EXPECT_EQ(Pallax::Instance().transform().childCount(), 6);
}

TEST_F(PallaxStartTest, AnalyticsEventsAreDeliveredBeforeTheSequenceEnds) {
    BuildLayer();
    // One frame and no consent answer leave the sequence at its first wait, which is the state
    // this test needs.
    Step();
    Pallax::Instance().ANALYTICS_CustomEvent("InGame:Test", 2.5f);
    ASSERT_EQ(analytics().DesignEvents().size(), 1u);
    EXPECT_EQ(analytics().DesignEvents()[0].key, "InGame:Test");
    EXPECT_EQ(analytics().DesignEvents()[0].value, 2.5f);
    EXPECT_TRUE(cloud().Events().empty());  // the cloud service waits for its start
    EXPECT_TRUE(log.Contains(
        "Pallax (singleton).ANALYTICS_CustomEvent start key: InGame:Test , value: 2.5"));
    EXPECT_FALSE(PallaxInitializer::IsInitialized());
}

// The two services treat the same event differently. A NaN value means no value: analytics gets an
// empty optional, the cloud service gets the NaN itself. An empty key goes to analytics but not to
// the cloud, hence three events against two.
TEST_F(PallaxStartTest, AnalyticsDeliveryToBothServices) {
    StartLayer();
    Pallax::Instance().ANALYTICS_CustomEvent("InGame:ClickCountToSpeedUp", 12);
    Pallax::Instance().ANALYTICS_CustomEvent("InGame:Tasks:Completed:Buy a-new suit", NAN);
    Pallax::Instance().ANALYTICS_CustomEvent("", 1);
    const auto& design = analytics().DesignEvents();
    ASSERT_EQ(design.size(), 3u);
    EXPECT_EQ(design[1].key, "InGame:Tasks:Completed:Buy a-new suit");
    EXPECT_FALSE(design[1].value.has_value());
    const auto& events = cloud().Events();
    ASSERT_EQ(events.size(), 2u);  // the empty key is not sent to the cloud service
    EXPECT_EQ(events[0].name, "InGame_ClickCountToSpeedUp");
    EXPECT_EQ(events[0].parameter, "value");
    EXPECT_EQ(events[0].value, 12.0);
    // Colon, space and hyphen each become an underscore for the cloud service, while analytics
    // above keeps the key as given.
    EXPECT_EQ(events[1].name, "InGame_Tasks_Completed_Buy_a_new_suit");
    // NaN is not equal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(events[1].value));
    EXPECT_TRUE(log.Contains("value: NaN"));
}

// The layer's level calls and the custom event with parameters reach the bridges that take them:
// levels both services, parameters only the cloud one.
TEST_F(PallaxStartTest, LevelEventsAndParameterEventsReachTheirServices) {
    StartLayer();
    Pallax& pallax = Pallax::Instance();
    pallax.ANALYTICS_LevelStart(3);
    pallax.ANALYTICS_LevelComplete(3);
    pallax.ANALYTICS_LevelFail(4);
    pallax.ANALYTICS_CustomEvent("Shop:Bought item-1",
                                 engine::EventParameters{{"price", 2.5}, {"item", "hat"}});
    pallax.ANALYTICS_CustomEvent("", engine::EventParameters{{"price", 1.0}});
    using engine::ProgressionStatus;
    const auto& progression = analytics().ProgressionEvents();
    ASSERT_EQ(progression.size(), 3u);
    EXPECT_EQ(progression[0].status, ProgressionStatus::Start);
    EXPECT_EQ(progression[1].status, ProgressionStatus::Complete);
    EXPECT_EQ(progression[2].status, ProgressionStatus::Fail);
    // The level goes to analytics as text and to the cloud service as a number, so level 4 is "4"
    // here and 4.0 below.
    EXPECT_EQ(progression[2].progression, "4");
    EXPECT_TRUE(analytics().DesignEvents().empty());
    const auto& cloudEvents = cloud().ParametersEvents();
    // Three level events and one custom event. The level calls travel as parameter events too, so
    // they share this list.
    ASSERT_EQ(cloudEvents.size(), 4u);  // the empty key is not sent
    EXPECT_EQ(cloudEvents[0].name, "level_start");
    EXPECT_EQ(cloudEvents[1].name, "level_complete");
    EXPECT_EQ(cloudEvents[2].name, "level_fail");
    // std::get throws if the variant holds another type, so this checks the stored type along with
    // the value.
    EXPECT_EQ(std::get<double>(cloudEvents[2].parameters.at("level")), 4.0);
    EXPECT_EQ(cloudEvents[3].name, "Shop_Bought_item_1");
    EXPECT_EQ(std::get<std::string>(cloudEvents[3].parameters.at("item")), "hat");
    EXPECT_TRUE(log.Contains("Pallax (singleton).ANALYTICS_LevelFail start level: 4"));
    // The parameters are logged in name order, so item comes before price although price was given
    // first.
    EXPECT_TRUE(log.Contains(
        "Pallax (singleton).ANALYTICS_CustomEvent start key: Shop:Bought item-1 , parameters: "
        "{item: hat, price: 2.5}"));
}

TEST_F(PallaxStartTest, AShowWithoutALoadedAdvertisementFailsAtOnce) {
    StartLayer();
    std::vector<std::string> failures;
    // The callback writes into a local list, which works because the failure is reported during
    // the show call: no frame is stepped before the list is compared.
    const Pallax::FailCallback record = [&](std::string error) { failures.push_back(error); };
    Pallax::Instance().MEDIATION_ShowInterstitial(
        "BreakWithUI", [] {}, record);
    Pallax::Instance().MEDIATION_ShowRewarded(
        "Energy", [] {}, record);
    EXPECT_EQ(failures, (std::vector<std::string>{
                            ".ShowInterstitial end error: you must invoke HasInterstitial first!",
                            ".ShowRewarded end error: you must invoke HasRewarded first!"}));
    // The log puts the bridge's name in front, while the callback's text starts at the dot.
    EXPECT_TRUE(
        log.Contains("PallaxMediationBridge.ShowInterstitial end error: you must invoke "
                     "HasInterstitial first!"));
    EXPECT_EQ(journal().Count("Mediation", "ShowInterstitial"), 0);
}

TEST_F(PallaxStartTest, PaidImpressionsReachAttribution) {
    StartLayer();
    // Only the format and the amount are given here, so the currency checked below is filled in on
    // the way to attribution.
    mediation().PayRevenue(engine::AdFormat::Banner, 0.25);
    ASSERT_EQ(engine::AttributionService::Current().AdRevenues().size(), 1u);
    EXPECT_EQ(engine::AttributionService::Current().AdRevenues()[0].currency, "USD");
    EXPECT_EQ(engine::AttributionService::Current().AdRevenues()[0].revenue, 0.25);
}

}  // namespace
