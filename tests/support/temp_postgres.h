#pragma once
// A throw-away PostgreSQL cluster for one test program: initdb and pg_ctl of Debian's
// postgresql package in a temporary folder, on a free port of 127.0.0.1, removed with the
// object. Both programs refuse to run as root, so as root they run as the package's
// "postgres" user.
#include <string>

class TempPostgres {
 public:
  // Tests run the cluster with fsync off; `durable` keeps PostgreSQL's own default (on),
  // for measurements.
  explicit TempPostgres(bool durable = false);
  ~TempPostgres();
  TempPostgres(const TempPostgres&) = delete;
  TempPostgres& operator=(const TempPostgres&) = delete;

  // Empty when the cluster runs; otherwise why it does not (the test is then skipped or
  // fails, as the reason says).
  const std::string& Problem() const { return problem_; }
  // True when the reason is that PostgreSQL is not installed at all.
  bool Missing() const { return missing_; }
  // A connection address for database `name` (created by CreateDatabase, or "postgres").
  std::string Address(const std::string& name = "postgres") const;
  bool CreateDatabase(const std::string& name);
  // Stops every process of the cluster in its tracks (SIGSTOP), or lets them go on: a
  // database that does not answer at all. False when the cluster's processes were not found.
  bool Freeze(bool frozen);

 private:
  // Runs a program of the cluster's bin folder with its arguments, as the cluster's owner.
  int Run(const std::string& program, const std::string& args) const;

  std::string bin_, folder_, data_, runAs_;
  int port_ = 0;
  bool started_ = false;
  bool missing_ = false;
  std::string problem_;
};
