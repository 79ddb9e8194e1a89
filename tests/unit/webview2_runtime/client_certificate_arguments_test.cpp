// Servers that ask for a client certificate: what the host learns of them, and when they do not ask.
#include "tests/unit/webview2_runtime/client_certificate_test.h"

#include <vector>

namespace webview2_runtime_test {
namespace {

TEST_F(WithThreeClientCertificates, TheServerIsNamedByHostAndPort) {
    std::vector<std::wstring> servers;
    OnClientCertificate([&](auto* arguments) {
        servers.push_back(ServerOf(arguments));
        EXPECT_EQ(arguments->put_Cancel(TRUE), S_OK);
    });
    for (const wchar_t* url :
         {L"http://plain.invalid", L"https://tls.invalid/path:1?query#part",
          L"http://anna:secret@other.invalid:8080/", L"https://[2001:DB8::1]/", L"http://[::1]:8081/"}) {
        ASSERT_TRUE(Load(url));
    }
    EXPECT_EQ(servers, (std::vector<std::wstring>{L"plain.invalid 80", L"tls.invalid 443",
                                                  L"other.invalid 8080", L"2001:db8::1 443", L"::1 8081"}));
}

TEST_F(WithThreeClientCertificates, SchemeHostAndPortMakeTheServer) {
    int calls = 0;
    OnClientCertificate([&](auto* arguments) {
        ++calls;
        EXPECT_EQ(arguments->put_Handled(TRUE), S_OK);
    });
    for (const wchar_t* url :
         {L"http://one.invalid/", L"http://one.invalid:80/", L"https://one.invalid/",
          L"http://one.invalid:443/", L"http://two.invalid/", L"https://one.invalid:443/path"}) {
        ASSERT_TRUE(Load(url));
    }
    EXPECT_EQ(calls, 4);
}

TEST_F(WithThreeClientCertificates, ArgumentsStartUndecidedAndKeepWhatIsPut) {
    int calls = 0;
    OnClientCertificate([&](auto* arguments) {
        ++calls;
        BOOL flag = TRUE;
        ComPtr<ICoreWebView2ClientCertificate> selected;
        EXPECT_EQ(arguments->get_IsProxy(&flag), S_OK);
        EXPECT_EQ(flag, FALSE);
        EXPECT_EQ(arguments->get_Cancel(&flag), S_OK);
        EXPECT_EQ(flag, FALSE);
        EXPECT_EQ(arguments->get_Handled(&flag), S_OK);
        EXPECT_EQ(flag, FALSE);
        EXPECT_EQ(arguments->get_SelectedCertificate(&selected), S_OK);
        EXPECT_FALSE(selected);
        EXPECT_EQ(arguments->put_Cancel(TRUE), S_OK);
        EXPECT_EQ(arguments->get_Cancel(&flag), S_OK);
        EXPECT_EQ(flag, TRUE);
        EXPECT_EQ(arguments->put_Cancel(FALSE), S_OK);
        Select(arguments, 2);
        EXPECT_EQ(arguments->get_Handled(&flag), S_OK);
        EXPECT_EQ(flag, TRUE);
        EXPECT_EQ(arguments->get_SelectedCertificate(&selected), S_OK);
        EXPECT_EQ(selected, CertificateAt(arguments, 2));
    });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Told(server, "/page"), "Test client 3");
}

TEST_F(WithThreeClientCertificates, ArgumentsRefuseWhatTheyCannotDo) {
    ComPtr<ICoreWebView2ClientCertificate> ofTheFirstEvent;
    int calls = 0;
    OnClientCertificate([&](auto* arguments) {
        ++calls;
        ComPtr<ICoreWebView2StringCollection> authorities;
        ComPtr<ICoreWebView2Deferral> deferral;
        ComPtr<ICoreWebView2ClientCertificate> certificate;
        EXPECT_EQ(arguments->put_Handled(TRUE), S_OK);
        EXPECT_EQ(arguments->put_SelectedCertificate(nullptr), E_POINTER);
        EXPECT_EQ(arguments->get_SelectedCertificate(nullptr), E_POINTER);
        EXPECT_EQ(arguments->get_MutuallyTrustedCertificates(nullptr), E_POINTER);
        EXPECT_EQ(arguments->get_Host(nullptr), E_POINTER);
        EXPECT_EQ(arguments->get_Port(nullptr), E_POINTER);
        EXPECT_EQ(arguments->get_AllowedCertificateAuthorities(&authorities), E_NOTIMPL);
        EXPECT_EQ(arguments->GetDeferral(&deferral), E_NOTIMPL);
        EXPECT_EQ(CertificatesOf(arguments)->GetValueAtIndex(3, &certificate), E_INVALIDARG);
        EXPECT_EQ(CertificatesOf(arguments)->GetValueAtIndex(0, nullptr), E_POINTER);
        EXPECT_EQ(CertificatesOf(arguments)->get_Count(nullptr), E_POINTER);
        if (ofTheFirstEvent) {
            EXPECT_EQ(arguments->put_SelectedCertificate(ofTheFirstEvent.Get()), E_INVALIDARG);
        }
        ofTheFirstEvent = CertificateAt(arguments, 0);
    });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    ASSERT_TRUE(Load(L"http://other.invalid/"));
    EXPECT_EQ(calls, 2);
}

TEST_F(WithThreeClientCertificates, CertificatesSayWhoseTheyAre) {
    ComPtr<ICoreWebView2ClientCertificate> certificate;
    UINT32 count = 0;
    OnClientCertificate([&](auto* arguments) {
        EXPECT_EQ(CertificatesOf(arguments)->get_Count(&count), S_OK);
        certificate = CertificateAt(arguments, 1);
        EXPECT_EQ(arguments->put_Handled(TRUE), S_OK);
    });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(count, 3U);
    ASSERT_TRUE(certificate);
    EXPECT_EQ(TextFrom([&](LPWSTR* text) { return certificate->get_Subject(text); }), L"Test client 2");
    EXPECT_EQ(TextFrom([&](LPWSTR* text) { return certificate->get_Issuer(text); }), L"Test authority");
    EXPECT_EQ(TextFrom([&](LPWSTR* text) { return certificate->get_DisplayName(text); }),
              L"Certificate of Test client 2");
    EXPECT_EQ(TextFrom([&](LPWSTR* text) { return certificate->get_DerEncodedSerialNumber(text); }), L"Ag==");
    double from = 0;
    double to = 0;
    COREWEBVIEW2_CLIENT_CERTIFICATE_KIND kind = COREWEBVIEW2_CLIENT_CERTIFICATE_KIND_PIN;
    LPWSTR text = nullptr;
    ComPtr<ICoreWebView2StringCollection> chain;
    EXPECT_EQ(certificate->get_ValidFrom(&from), S_OK);
    EXPECT_EQ(certificate->get_ValidTo(&to), S_OK);
    EXPECT_EQ(from, 1704067200) << "the start of 2024";
    EXPECT_EQ(to, 4102444800) << "the start of 2100";
    EXPECT_EQ(certificate->get_Kind(&kind), S_OK);
    EXPECT_EQ(kind, COREWEBVIEW2_CLIENT_CERTIFICATE_KIND_OTHER);
    EXPECT_EQ(certificate->ToPemEncoding(&text), E_NOTIMPL);
    EXPECT_EQ(certificate->get_PemEncodedIssuerCertificateChain(&chain), E_NOTIMPL);
}

TEST_F(WithoutClientCertificates, TheHostIsToldThatThereIsNoneAndNobodyElseIsAsked) {
    UINT32 count = 1;
    const MessageBoxes boxes(kCertificateBox, IDOK);
    OnClientCertificate(
        [&](auto* arguments) { EXPECT_EQ(CertificatesOf(arguments)->get_Count(&count), S_OK); });
    const auto completion = Load(server.Url(L"/page"));
    ASSERT_TRUE(completion);
    EXPECT_TRUE(completion->succeeded);
    EXPECT_EQ(count, 0U);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_FALSE(RequestOf(server, "/page").empty());
    EXPECT_EQ(Told(server, "/page"), "");
}

TEST_F(WithoutTheHook, NoServerAsks) {
    const MessageBoxes boxes(kCertificateBox, IDOK);
    OnClientCertificate([](auto*) { ADD_FAILURE() << "nobody has asked"; });
    const auto completion = Load(server.Url(L"/page"));
    ASSERT_TRUE(completion);
    EXPECT_TRUE(completion->succeeded);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(WithoutTheHook, AValueThatIsNoDigitIsNone) {
    const MessageBoxes boxes(kCertificateBox, IDOK);
    for (const wchar_t* value : {L"", L"x", L"10", L"-1", L"3 "}) {
        const ScopedVariable variable(kClientCertificates, value);
        ASSERT_EQ(controller->Close(), S_OK);
        controller = MakeController().controller;
        ASSERT_TRUE(controller);
        ComPtr<ICoreWebView2> first;
        ASSERT_EQ(controller->get_CoreWebView2(&first), S_OK);
        ASSERT_EQ(first.As(&view), S_OK);
        OnClientCertificate([&](auto*) { ADD_FAILURE() << value; });
        ASSERT_TRUE(Load(server.Url(L"/page")));
    }
    EXPECT_EQ(boxes.Count(), 0);
}

} // namespace
} // namespace webview2_runtime_test
