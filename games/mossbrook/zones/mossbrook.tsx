<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="mossbrook" tilewidth="16" tileheight="16" tilecount="160" columns="16">
 <image source="../images/mossbrook.png" width="256" height="160"/>
 <tile id="0">
  <properties>
   <property name="object" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="object" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="object" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="object" type="int" value="4"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="object" type="int" value="5"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="object" type="int" value="6"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="object" type="int" value="7"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="object" type="int" value="8"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="object" type="int" value="9"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="object" type="int" value="10"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="object" type="int" value="20"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="object" type="int" value="21"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="object" type="int" value="22"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="object" type="int" value="23"/>
  </properties>
 </tile>
 <tile id="48">
  <properties>
   <property name="object" type="int" value="30"/>
  </properties>
 </tile>
 <tile id="49">
  <properties>
   <property name="object" type="int" value="31"/>
  </properties>
 </tile>
 <tile id="50">
  <properties>
   <property name="object" type="int" value="32"/>
  </properties>
 </tile>
 <tile id="51">
  <properties>
   <property name="object" type="int" value="33"/>
  </properties>
 </tile>
 <tile id="52">
  <properties>
   <property name="object" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="53">
  <properties>
   <property name="object" type="int" value="35"/>
  </properties>
 </tile>
 <tile id="54">
  <properties>
   <property name="object" type="int" value="36"/>
  </properties>
 </tile>
 <tile id="55">
  <properties>
   <property name="object" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="56">
  <properties>
   <property name="object" type="int" value="38"/>
  </properties>
 </tile>
 <tile id="57">
  <properties>
   <property name="object" type="int" value="39"/>
  </properties>
 </tile>
 <tile id="58">
  <properties>
   <property name="object" type="int" value="40"/>
  </properties>
 </tile>
 <tile id="59">
  <properties>
   <property name="object" type="int" value="41"/>
  </properties>
 </tile>
 <tile id="64">
  <properties>
   <property name="object" type="int" value="50"/>
  </properties>
 </tile>
 <tile id="65">
  <properties>
   <property name="object" type="int" value="51"/>
  </properties>
 </tile>
 <tile id="66">
  <properties>
   <property name="object" type="int" value="52"/>
  </properties>
 </tile>
 <tile id="67">
  <properties>
   <property name="object" type="int" value="53"/>
  </properties>
 </tile>
 <tile id="68">
  <properties>
   <property name="object" type="int" value="54"/>
  </properties>
 </tile>
 <tile id="69">
  <properties>
   <property name="object" type="int" value="55"/>
  </properties>
 </tile>
 <tile id="70">
  <properties>
   <property name="object" type="int" value="56"/>
  </properties>
 </tile>
 <tile id="71">
  <properties>
   <property name="object" type="int" value="57"/>
  </properties>
 </tile>
 <tile id="72">
  <properties>
   <property name="object" type="int" value="58"/>
  </properties>
 </tile>
 <tile id="73">
  <properties>
   <property name="object" type="int" value="59"/>
  </properties>
 </tile>
 <tile id="74">
  <properties>
   <property name="object" type="int" value="60"/>
  </properties>
 </tile>
 <tile id="75">
  <properties>
   <property name="object" type="int" value="61"/>
  </properties>
 </tile>
 <tile id="76">
  <properties>
   <property name="object" type="int" value="62"/>
  </properties>
 </tile>
 <tile id="77">
  <properties>
   <property name="object" type="int" value="63"/>
  </properties>
 </tile>
 <tile id="78">
  <properties>
   <property name="object" type="int" value="64"/>
  </properties>
 </tile>
 <tile id="79">
  <properties>
   <property name="object" type="int" value="65"/>
  </properties>
 </tile>
 <tile id="80">
  <properties>
   <property name="object" type="int" value="70"/>
  </properties>
 </tile>
 <tile id="81">
  <properties>
   <property name="object" type="int" value="71"/>
  </properties>
 </tile>
 <tile id="82">
  <properties>
   <property name="object" type="int" value="72"/>
  </properties>
 </tile>
 <tile id="83">
  <properties>
   <property name="object" type="int" value="73"/>
  </properties>
 </tile>
 <tile id="84">
  <properties>
   <property name="object" type="int" value="74"/>
  </properties>
 </tile>
 <tile id="85">
  <properties>
   <property name="object" type="int" value="75"/>
  </properties>
 </tile>
 <tile id="86">
  <properties>
   <property name="object" type="int" value="76"/>
  </properties>
 </tile>
 <tile id="88">
  <properties>
   <property name="object" type="int" value="77"/>
  </properties>
 </tile>
 <tile id="90">
  <properties>
   <property name="object" type="int" value="78"/>
  </properties>
 </tile>
 <tile id="91">
  <properties>
   <property name="object" type="int" value="79"/>
  </properties>
 </tile>
 <tile id="92">
  <properties>
   <property name="object" type="int" value="80"/>
  </properties>
 </tile>
 <tile id="93">
  <properties>
   <property name="object" type="int" value="81"/>
  </properties>
 </tile>
 <tile id="94">
  <properties>
   <property name="object" type="int" value="82"/>
  </properties>
 </tile>
 <tile id="144">
  <properties>
   <property name="object" type="int" value="90"/>
  </properties>
 </tile>
 <tile id="145">
  <properties>
   <property name="object" type="int" value="91"/>
  </properties>
 </tile>
 <tile id="146">
  <properties>
   <property name="object" type="int" value="92"/>
  </properties>
 </tile>
</tileset>
