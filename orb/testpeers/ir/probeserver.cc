// The test object server: implements the interfaces of bank.idl and records, for each
// call, the values it received, which lastCall() hands back. Started with
//   -ORBInitRef InterfaceRepository=<reference of kvtest_irserver>
// it answers _interface through that repository.
//
// Usage: kvtest_probeserver [--timeout SECONDS] [ORB options]
// Prints the Probe reference on the first line of stdout and a Teller reference on the
// second, then serves until stdin closes, the time limit passes or SIGTERM arrives.

#include "bank.hh"
#include "peer_main.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Serves three kinds of object whose answers are simple functions of their arguments, so a client
// can check what it sent as well as what it got back. Most Probe methods first write their name
// and incoming values to the shared string last and then compute the reply; lastCall() returns
// that string. Account and Teller objects provide object references to pass around, and Account's
// notify() writes to the same string. Accounts are created on demand in the root POA, while main()
// makes one Probe and one Teller and prints their references in that order.
static CORBA::ORB_var theOrb;
static PortableServer::POA_var rootPoa;
// Holds only the latest record and is shared by all objects, so a client has to read it before
// making another call that records.
static std::string last;

class AccountImpl : public POA_Bank::Account {
 public:
  explicit AccountImpl(const char* o) : who(o) {}
  Bank::Money balance() override { return money; }
  char* owner() override { return CORBA::string_dup(who.c_str()); }
  void owner(const char* v) override { who = v; }
  // A negative amount is refused before anything changes, while 0 is accepted. count goes both
  // ways: with money at 100, depositing 50 with count 3 returns 150 and sends back 4.
  Bank::Money deposit(Bank::Money amount, CORBA::String_out receipt, CORBA::Long& count) override {
    if (amount < 0) throw Bank::Refused(1, "negative");
    money += amount;
    count += 1;
    receipt = CORBA::string_dup(("deposited " + std::to_string(amount)).c_str());
    return money;
  }
  void notify(const char* msg) override { last = std::string("account notify ") + msg; }

 private:
  std::string who;
  Bank::Money money = 0;
};

// Creates and activates an account and returns a reference that the caller owns.
static Bank::Account_ptr newAccount(const char* owner) {
  AccountImpl* a = new AccountImpl(owner);
  PortableServer::ObjectId_var id = rootPoa->activate_object(a);
  // The POA holds its own reference to the servant, so dropping the creator's leaves the POA as
  // its owner.
  a->_remove_ref();
  CORBA::Object_var o = rootPoa->id_to_reference(id);
  return Bank::Account::_narrow(o);
}

class TellerImpl : public POA_Bank::Teller {
 public:
  Bank::Account_ptr open(const char* owner) override { return newAccount(owner); }
  // Calls back through the reference it was given, so the reference itself must have arrived
  // usable. The string is passed on to the ORB, which frees it.
  char* ownerOf(Bank::Account_ptr who) override { return who->owner(); }
  // Builds a chain, not a bushy tree: depth 2 gives nodes with values 2, 1 and 0, each holding the
  // next as its only child. Zero or a negative depth gives a single node.
  Bank::Node* tree(CORBA::Long depth) override {
    Bank::Node* n = new Bank::Node;
    n->value = depth;
    if (depth > 0) {
      n->kids.length(1);
      Bank::Node_var k = tree(depth - 1);
      // Copies the whole subtree into the sequence element; the _var then frees the original.
      n->kids[0] = k.in();
    }
    return n;
  }
};

class ProbeImpl : public POA_Probe {
 public:
  // The comma operator records the call first and then yields the result; counter() and ulongs()
  // do the same.
  CORBA::Long ping() override { return note("ping"), 42; }
  CORBA::Long counter() override { return note("_get_counter"), count; }
  void counter(CORBA::Long v) override {
    count = v;
    note("_set_counter " + std::to_string(v));
  }
  char* label() override { return CORBA::string_dup("probe"); }
  // b is an out parameter with no incoming value, so the record leaves it out: a = 21 and c = 2.5
  // give "mixed 21 2.5" and the result 42. The stream prints 2.5 where std::to_string would print
  // 2.500000.
  CORBA::Long mixed(CORBA::Long a, CORBA::String_out b, CORBA::Double c) override {
    std::ostringstream s;
    s << "mixed " << a << " " << c;
    note(s.str());
    b = CORBA::string_dup("out");
    return a * 2;
  }
  // t is recorded before it is incremented, so the record shows what the client sent. u is set to
  // the top of its range, which a client reading it as signed would see as -1.
  CORBA::Short shorts(CORBA::Short s, CORBA::Short& t, CORBA::UShort& u) override {
    note("shorts " + std::to_string(s) + " " + std::to_string(t));
    t = CORBA::Short(t + 1);
    u = 65535;
    return CORBA::Short(-s);
  }
  CORBA::ULong ulongs(CORBA::ULong v) override { return note("ulongs " + std::to_string(v)), v + 1; }
  CORBA::Float floats(CORBA::Float f) override {
    std::ostringstream s;
    s << "floats " << f;
    note(s.str());
    return f * 2;
  }
  CORBA::Double doubles(CORBA::Double d) override {
    std::ostringstream s;
    s << "doubles " << d;
    note(s.str());
    return d / 4;
  }
  CORBA::Boolean flags(CORBA::Boolean b) override {
    note(std::string("flags ") + (b ? "true" : "false"));
    return !b;
  }
  CORBA::Char letter(CORBA::Char c) override {
    note(std::string("letter ") + char(c));
    // The cast to unsigned char is required: toupper is undefined for negative values, which a
    // char above 127 can be.
    return CORBA::Char(std::toupper((unsigned char)c));
  }
  char* text(const char* s, CORBA::String_out upper) override {
    note(std::string("text ") + s);
    std::string u = s;
    for (char& ch : u) ch = char(std::toupper((unsigned char)ch));
    upper = CORBA::string_dup(u.c_str());
    return CORBA::string_dup(s);
  }
  Bank::Color color(Bank::Color c) override {
    note("color " + std::to_string(int(c)));
    // Steps to the next of three colours and wraps, so 2 becomes 0 and the result stays a valid
    // enumerator.
    return Bank::Color((int(c) + 1) % 3);
  }
  Bank::Point point(const Bank::Point& p) override {
    note("point " + std::to_string(p.x) + " " + std::to_string(p.y));
    Bank::Point r;
    r.x = p.y;
    r.y = p.x;
    return r;
  }
  Bank::Shape* shape(const Bank::Shape& s) override {
    std::ostringstream o;
    // Brackets mark off the variable part, so an empty sequence shows as "[]" and cannot be
    // confused with the corners after it.
    o << "shape " << s.origin.x << " " << s.origin.y << " [";
    for (CORBA::ULong i = 0; i < s.values.length(); i++) o << (i ? " " : "") << s.values[i];
    o << "] [" << s.corners[0] << " " << s.corners[1] << " " << s.corners[2] << "] " << s.label.in();
    note(o.str());
    return new Bank::Shape(s);
  }
  Bank::LongSeq* longs(const Bank::LongSeq& s) override {
    std::ostringstream o;
    o << "longs";
    for (CORBA::ULong i = 0; i < s.length(); i++) o << " " << s[i];
    note(o.str());
    Bank::LongSeq* r = new Bank::LongSeq(s);
    // Growing keeps the elements already there; the new last one is the old length. So 5, 6 comes
    // back as 5, 6, 2, and an empty sequence as a single 0.
    r->length(s.length() + 1);
    (*r)[s.length()] = CORBA::Long(s.length());
    return r;
  }
  Bank::PointSeq* points(const Bank::PointSeq& s) override {
    std::ostringstream o;
    o << "points";
    for (CORBA::ULong i = 0; i < s.length(); i++) o << " " << s[i].x << "," << s[i].y;
    note(o.str());
    return new Bank::PointSeq(s);
  }
  // Returns the elements reversed, 1 2 3 as 3 2 1, in a slice from Triple_alloc(), as the mapping
  // demands for an array that the ORB will free.
  Bank::Triple_slice* triple(const Bank::Triple t) override {
    note("triple " + std::to_string(t[0]) + " " + std::to_string(t[1]) + " " + std::to_string(t[2]));
    Bank::Triple_slice* r = Bank::Triple_alloc();
    for (int i = 0; i < 3; i++) r[i] = t[2 - i];
    return r;
  }
  // Answers with the other arm of the union: the number 12 comes back as the text "12", and the
  // text "hello" as its length 5. Setting a member also sets the discriminator.
  Bank::Choice* choice(const Bank::Choice& c) override {
    Bank::Choice* r = new Bank::Choice;
    if (c._d() == 1) {
      note("choice 1 " + std::to_string(c.num()));
      r->text(CORBA::string_dup(std::to_string(c.num()).c_str()));
    } else {
      note(std::string("choice 2 ") + c.text());
      r->num(CORBA::Long(std::strlen(c.text())));
    }
    return r;
  }
  // Also switches arms: 2.5 becomes the point (2, -1), the fraction being cut off, and the point
  // (3, 4) becomes 7.5.
  Bank::Pick pick(const Bank::Pick& p) override {
    Bank::Pick r;
    std::ostringstream o;
    if (p._d() == 1) {
      o << "pick 1 " << p.d();
      Bank::Point pt;
      pt.x = CORBA::Long(p.d());
      pt.y = -1;
      r.p(pt);
    } else {
      o << "pick 2 " << p.p().x << " " << p.p().y;
      r.d(p.p().x + p.p().y + 0.5);
    }
    note(o.str());
    return r;
  }
  Bank::Account_ptr account(const char* owner) override {
    note(std::string("account ") + owner);
    return newAccount(owner);
  }
  char* ownerOf(Bank::Account_ptr who) override {
    // The owner is fetched by a nested call before anything is recorded. The _var frees the string
    // if note() throws, and _retn() gives it up to the ORB otherwise.
    CORBA::String_var o = who->owner();
    note(std::string("ownerOf ") + o.in());
    return o._retn();
  }
  void fail(CORBA::Long reason) override {
    // Recorded before the throw, so lastCall() shows that the request arrived although the client
    // gets an exception.
    note("fail " + std::to_string(reason));
    throw Bank::Refused(reason, "refused by probe");
  }
  void notify(const char* msg) override { note(std::string("notify ") + msg); }
  // Does not record itself, so reading twice gives the same answer.
  char* lastCall() override { return CORBA::string_dup(last.c_str()); }

 private:
  void note(const std::string& s) { last = s; }
  CORBA::Long count = 0;
};

int main(int argc, char** argv) {
  const int timeout = startPeerOrb(argc, argv, theOrb);
  CORBA::Object_var o = theOrb->resolve_initial_references("RootPOA");
  rootPoa = PortableServer::POA::_narrow(o);

  ProbeImpl* probe = new ProbeImpl;
  PortableServer::ObjectId_var pid = rootPoa->activate_object(probe);
  TellerImpl* teller = new TellerImpl;
  PortableServer::ObjectId_var tid = rootPoa->activate_object(teller);
  PortableServer::POAManager_var mgr = rootPoa->the_POAManager();
  // The root POA's manager starts out holding requests; without this call clients would wait
  // without an answer.
  mgr->activate();

  CORBA::Object_var po = rootPoa->id_to_reference(pid);
  CORBA::Object_var to = rootPoa->id_to_reference(tid);
  CORBA::String_var ps = theOrb->object_to_string(po);
  CORBA::String_var ts = theOrb->object_to_string(to);
  std::printf("%s\n%s\n", ps.in(), ts.in());
  // Both lines have to leave the buffer now, since serving blocks and the peer ends through
  // _exit() without flushing.
  std::fflush(stdout);

  servePeer(theOrb, timeout);
  return 0;
}
